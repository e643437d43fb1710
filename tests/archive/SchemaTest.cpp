// Where the archive lives and which schema it has: the default file and its folder, PostgreSQL
// URLs, an archive of the first schema version migrated forward on open, and an archive of a newer
// schema refused and left as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QSqlQuery>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/Archive.h"
#include "archive/Schema.h"
#include "tests/archive/ArchiveTestSupport.h"

namespace veldrin::archive::test {
namespace {

class ArchiveSchema : public ArchiveTest {
  protected:
    int StoredVersion() {
        auto db = Raw();
        return ReadSchemaVersion(*db);
    }
    // The database's contents as a test can compare them: the SQLite file's bytes, or every row.
    std::string Snapshot() {
        if (GetParam() == Backend::SQLite) {
            std::ifstream file(Location(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(file), {});
        }
        auto db = Raw();
        std::string rows;
        for (const char* sql :
             {"SELECT version FROM schema_version", "SELECT seq, hash FROM chain_head",
              "SELECT id, hash FROM entries ORDER BY id", "SELECT id, hash FROM events ORDER BY id"}) {
            QSqlQuery query = db->Prepare(sql);
            db->Run(query);
            while (query.next())
                rows += query.value(0).toString().toStdString() + "," +
                        query.value(1).toString().toStdString() + ";";
        }
        return rows;
    }
};

TEST_P(ArchiveSchema, AnArchiveOfTheFirstVersionOpensInTheNewest) {
    {
        auto archive = OpenArchive({.schemaVersion = 1});
        EXPECT_EQ(archive->SchemaVersion(), 1);
        archive->Add(MakeDownload("old"));
        archive->Record({EventKind::Connect, {"u", "h", "2.105"}, "/dev/ttyUSB0", std::nullopt, "冷库", 0});
    }
    EXPECT_EQ(StoredVersion(), 1);
    auto archive = OpenArchive();
    EXPECT_EQ(archive->SchemaVersion(), kSchemaVersion);
    EXPECT_EQ(StoredVersion(), kSchemaVersion);
    ASSERT_EQ(archive->List().size(), 1u);
    EXPECT_EQ(archive->Audit().size(), 1u);
    EXPECT_TRUE(archive->Verify().intact);
    // The new version's indexes are there: the period search still finds the old entry.
    EntryFilter period;
    period.from = 1714521600;
    EXPECT_EQ(archive->List(period).size(), 1u);
    archive->Add(MakeDownload("new"));
    EXPECT_TRUE(archive->Verify().intact);
}

TEST_P(ArchiveSchema, ANewerSchemaIsRefusedAndLeftAsItIs) {
    OpenArchive()->Add(MakeDownload("entry"));
    Tamper("UPDATE schema_version SET version = ?", {kSchemaVersion + 1});
    const std::string before = Snapshot();
    try {
        OpenArchive();
        ADD_FAILURE() << "a newer schema was opened";
    } catch (const ArchiveError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("schema version " + std::to_string(kSchemaVersion + 1)), std::string::npos)
            << message;
        EXPECT_NE(message.find("newer than this program knows"), std::string::npos) << message;
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(StoredVersion(), kSchemaVersion + 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveSchema, testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         BackendName);

TEST(ArchiveLocation, TheDefaultFileAndItsFolderAreMadeOnFirstUse) {
    veldrin::test::TempFolder folder;
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    const std::string expected = folder.File("Veldrin/archive.sqlite");
    EXPECT_EQ(DefaultArchivePath(), expected);
    EXPECT_EQ(ParseLocation("").path, expected);
    {
        auto archive = Archive::Open("");
        EXPECT_EQ(archive->Describe(), expected);
        archive->Add(MakeDownload("default"));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(expected));
    // Write-ahead logging stays switched on in the file.
    {
        Database db(ParseLocation(expected));
        QSqlQuery mode = db.Prepare("PRAGMA journal_mode");
        db.Run(mode);
        ASSERT_TRUE(mode.next());
        EXPECT_EQ(mode.value(0).toString(), "wal");
    }
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(DefaultArchivePath(), QDir::homePath().toStdString() + "/.local/share/Veldrin/archive.sqlite");
    if (saved != nullptr)
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(ArchiveLocation, PostgreSQLUrlsAreTakenApart) {
    const Location full = ParseLocation("postgresql://qa:s%40cret@db.example.org:5433/veldrin");
    EXPECT_EQ(full.kind, Location::Kind::PostgreSQL);
    EXPECT_EQ(full.user, "qa");
    EXPECT_EQ(full.password, "s@cret");
    EXPECT_EQ(full.host, "db.example.org");
    EXPECT_EQ(full.port, 5433);
    EXPECT_EQ(full.database, "veldrin");
    EXPECT_EQ(full.Describe(), "postgresql://qa@db.example.org:5433/veldrin");  // no password

    const Location socket = ParseLocation("postgres://qa@/archive?host=%2Fvar%2Frun%2Fpostgresql");
    EXPECT_EQ(socket.host, "/var/run/postgresql");
    EXPECT_EQ(socket.port, 5432);
    EXPECT_EQ(socket.database, "archive");
    EXPECT_EQ(ParseLocation("postgresql://qa@db").database, "qa");  // libpq's default

    EXPECT_THROW(ParseLocation("postgresql://db"), ArchiveError);  // no database, no user
    EXPECT_THROW(ParseLocation("postgresql://qa@db:port/x"), ArchiveError);
    EXPECT_EQ(ParseLocation("/srv/archive.sqlite").kind, Location::Kind::SQLite);
}

TEST(ArchiveLocation, AFileThatIsNoDatabaseIsRefusedWithItsName) {
    veldrin::test::TempFolder folder;
    const std::string path = folder.File("notes.txt");
    std::ofstream(path) << "not a database, just some text that is long enough to fill a header\n";
    try {
        Archive::Open(path);
        ADD_FAILURE() << "a text file was opened as an archive";
    } catch (const ArchiveError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_THROW(Archive::Open(folder.File("no/such/folder/archive.sqlite")), ArchiveError);
}

}  // namespace
}  // namespace veldrin::archive::test
