#pragma once
// One connection to the archive's database, SQLite or PostgreSQL, through Qt SQL. The rest of the
// archive writes one dialect of SQL; the few differences (the type of byte columns, how a writer
// takes the archive's lock) are answered here.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <string>

#include "archive/ArchiveTypes.h"

namespace veldrin::archive {

struct Location {
    enum class Kind { SQLite, PostgreSQL };
    Kind kind = Kind::SQLite;
    std::string path;  // SQLite file
    std::string user;
    std::string password;
    std::string host;
    int port = 5432;
    std::string database;

    // For messages: the file, or the URL without its password.
    std::string Describe() const;
};

// $XDG_DATA_HOME/Veldrin/archive.sqlite, or ~/.local/share/Veldrin/archive.sqlite.
std::string DefaultArchivePath();

// An empty text is the default file; postgresql://user:password@host:port/dbname (or postgres://,
// with ?host=/socket/folder for a local socket) a PostgreSQL database; anything else a SQLite file.
// A malformed URL throws ArchiveError.
Location ParseLocation(const std::string& text);

class Database {
  public:
    // Opens the connection; throws ArchiveError with the driver's reason when it cannot.
    explicit Database(const Location& location);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsPostgreSQL() const { return location_.kind == Location::Kind::PostgreSQL; }
    const Location& Where() const { return location_; }
    bool HasTable(const QString& name);

    // A prepared statement; `sql` uses BLOB for byte columns whatever the database.
    QSqlQuery Prepare(const QString& sql);
    // Runs a prepared statement or one without parameters; a failure throws ArchiveError.
    void Run(QSqlQuery& query);
    void Run(const QString& sql);

    // SQLite: write-ahead log. Never called on a database this program refuses.
    void UseWriteAheadLog();
    // A transaction that holds the archive's one writer lock: SQLite's BEGIN IMMEDIATE (waiting
    // out other writers through the busy timeout), PostgreSQL's transaction-scoped advisory lock.
    void BeginWrite();
    void BeginRead();
    void Commit();
    void Rollback();

  private:
    QString Dialect(const QString& sql) const;

    Location location_;
    QString name_;
    QSqlDatabase db_;
};

// BeginWrite in the constructor, Rollback in the destructor unless Commit was called.
class WriteTransaction {
  public:
    explicit WriteTransaction(Database& db) : db_(db) { db_.BeginWrite(); }
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void Commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace veldrin::archive
