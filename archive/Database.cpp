#include "archive/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <cstdlib>

namespace veldrin::archive {
namespace {

// The key of PostgreSQL's advisory lock that serialises the archive's writers.
constexpr qint64 kWriterLock = 0x5645'4c44'4152'4348;  // "VELDARCH"

std::string Reason(const QSqlError& error) {
    QString text = error.driverText();
    if (!error.databaseText().isEmpty())
        text += (text.isEmpty() ? "" : ": ") + error.databaseText();
    return text.trimmed().toStdString();
}

}  // namespace

std::string Location::Describe() const {
    if (kind == Kind::SQLite)
        return path;
    std::string text = "postgresql://";
    if (!user.empty())
        text += user + "@";
    return text + host + ":" + std::to_string(port) + "/" + database;
}

std::string DefaultArchivePath() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + "/.local/share";
    return (base + "/Veldrin/archive.sqlite").toStdString();
}

Location ParseLocation(const std::string& text) {
    Location location;
    const QString value = QString::fromStdString(text);
    if (!value.startsWith("postgresql://") && !value.startsWith("postgres://")) {
        location.path = text.empty() ? DefaultArchivePath() : text;
        return location;
    }
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid())
        throw ArchiveError("not a PostgreSQL URL (" + url.errorString().toStdString() +
                           "): use postgresql://user:password@host:port/database");
    location.kind = Location::Kind::PostgreSQL;
    location.user = url.userName().toStdString();
    location.password = url.password().toStdString();
    location.host = url.host().toStdString();
    location.port = url.port(5432);
    location.database = url.path().mid(1).toStdString();
    const QUrlQuery query(url);
    if (query.hasQueryItem("host"))
        location.host = query.queryItemValue("host", QUrl::FullyDecoded).toStdString();
    if (location.database.empty())
        location.database = location.user;
    if (location.database.empty() || location.database.find('/') != std::string::npos)
        throw ArchiveError("the PostgreSQL URL " + text + " names no database: add /database");
    return location;
}

Database::Database(const Location& location) : location_(location) {
    static std::atomic<int> connections{0};
    name_ = QString("veldrin-archive-%1").arg(++connections);
    if (IsPostgreSQL()) {
        db_ = QSqlDatabase::addDatabase("QPSQL", name_);
        db_.setHostName(QString::fromStdString(location.host));
        db_.setPort(location.port);
        db_.setUserName(QString::fromStdString(location.user));
        db_.setPassword(QString::fromStdString(location.password));
        db_.setDatabaseName(QString::fromStdString(location.database));
    } else {
        db_ = QSqlDatabase::addDatabase("QSQLITE", name_);
        db_.setDatabaseName(QString::fromStdString(location.path));
        // Writers wait for each other up to a minute instead of failing at once.
        db_.setConnectOptions("QSQLITE_BUSY_TIMEOUT=60000");
    }
    if (!db_.isValid()) {
        const std::string driver = IsPostgreSQL() ? "QPSQL" : "QSQLITE";
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw ArchiveError("Qt's " + driver + " database driver is not installed");
    }
    if (!db_.open()) {
        const std::string reason = Reason(db_.lastError());
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw ArchiveError("cannot open the archive " + location.Describe() + ": " + reason);
    }
}

Database::~Database() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

bool Database::HasTable(const QString& name) {
    QSqlQuery query =
        Prepare(IsPostgreSQL() ? "SELECT 1 FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND table_name = ?"
                               : "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.addBindValue(name);
    Run(query);
    return query.next();
}

QString Database::Dialect(const QString& sql) const {
    if (!IsPostgreSQL())
        return sql;
    QString translated = sql;
    return translated.replace(" BLOB", " BYTEA");
}

QSqlQuery Database::Prepare(const QString& sql) {
    QSqlQuery query(db_);
    // Forward-only saves SQLite a copy of each row; Qt's PostgreSQL driver streams such a query row
    // by row and loses it when another statement runs before it has been read to the end, so
    // there every result is fetched whole.
    query.setForwardOnly(!IsPostgreSQL());
    if (!query.prepare(Dialect(sql)))
        throw ArchiveError("the archive " + location_.Describe() +
                           " refused a statement: " + Reason(query.lastError()));
    return query;
}

void Database::Run(QSqlQuery& query) {
    if (!query.exec())
        throw ArchiveError("the archive " + location_.Describe() + " failed: " + Reason(query.lastError()));
}

void Database::Run(const QString& sql) {
    QSqlQuery query(db_);
    if (!query.exec(Dialect(sql)))
        throw ArchiveError("the archive " + location_.Describe() + " failed: " + Reason(query.lastError()));
}

void Database::UseWriteAheadLog() {
    if (IsPostgreSQL())
        return;
    Run("PRAGMA journal_mode = WAL");
    // Each commit reaches the disk before the call returns: an archived download stays archived.
    Run("PRAGMA synchronous = FULL");
}

void Database::BeginWrite() {
    if (IsPostgreSQL()) {
        Run("BEGIN");
        Run(QString("SELECT pg_advisory_xact_lock(%1)").arg(kWriterLock));
    } else {
        Run("BEGIN IMMEDIATE");
    }
}

void Database::BeginRead() {
    Run(IsPostgreSQL() ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "BEGIN");
}

void Database::Commit() {
    Run("COMMIT");
}

void Database::Rollback() {
    QSqlQuery query(db_);
    query.exec("ROLLBACK");
}

WriteTransaction::~WriteTransaction() {
    if (!done_)
        db_.Rollback();
}

void WriteTransaction::Commit() {
    db_.Commit();
    done_ = true;
}

}  // namespace veldrin::archive
