// veldrin-cli archive: import and export round trips, search, verify after tampering, the audit
// trail, the archive mark on printed pages, and the messages of an archive that cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "archive/Archive.h"
#include "cli/ArchiveSupport.h"
#include "tests/cli/CliArchiveSupport.h"

namespace veldrin::test {
namespace {

// Every command of this test program that archives without --archive goes into a data folder of
// its own, never the user's.
[[maybe_unused]] const bool kPrivateDataHome = [] {
    static const TempFolder home;
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    ::unsetenv("VELDRIN_ARCHIVE");
    return true;
}();

std::string PdfText(const std::string& path) {
    std::string text;
    FILE* pipe = popen(("pdftotext -layout '" + path + "' -").c_str(), "r");
    if (pipe == nullptr)
        return "pdftotext did not start";
    char buffer[4096];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    return pclose(pipe) == 0 ? text : "pdftotext failed: " + text;
}

std::time_t At(int day, int hour) {
    return MakeLocalTime(2024, 5, day, hour, 0, 0).value();
}

TEST_F(CliArchive, AnImportedFileExportsByteForByteAndReadingForReading) {
    const std::string file = WriteDataFileFor(folder_.File("cold.Vdr"), LoggerModel::TemperatureHumidity,
                                              "冷库", At(1, 8), 300, 4);
    const std::int64_t entry = Import(file);
    ASSERT_EQ(entry, 1);

    ASSERT_EQ(Archive({"export", "1", folder_.File("back.Vdr")}).status, 0);
    EXPECT_EQ(ReadAll(folder_.File("back.Vdr")), ReadAll(file));
    // Every other format is written from the same history the file holds.
    for (const char* format : {"csv", "txt"}) {
        SCOPED_TRACE(format);
        const std::string fromArchive = folder_.File(std::string("archive.") + format);
        const std::string fromFile = folder_.File(std::string("file.") + format);
        ASSERT_EQ(Archive({"export", "1", fromArchive}).status, 0);
        ASSERT_EQ(RunCommand({"export", file, fromFile}).status, 0);
        EXPECT_EQ(ReadAll(fromArchive), ReadAll(fromFile));
        EXPECT_FALSE(ReadAll(fromArchive).empty());
    }

    // The same file again is the same entry, seen a second time.
    EXPECT_EQ(Import(file), 1);
    const nlohmann::json shown = Json({"show", "1"});
    EXPECT_EQ(shown["readings"], 300);
    EXPECT_EQ(shown["source"], "file");
    EXPECT_EQ(shown["excursions"], 4);
    EXPECT_NEAR(shown["statistics"]["channel1"]["max"].get<double>(), 9.5, 1e-6);
    std::vector<std::string> kinds;
    for (const auto& event : shown["events"])
        kinds.push_back(event["kind"].get<std::string>());
    EXPECT_EQ(kinds, (std::vector<std::string>{"archive-import", "export", "export", "export", "seen",
                                               "archive-import"}));
    EXPECT_EQ(Listed({}).size(), 1u);
}

TEST_F(CliArchive, ListFiltersByTextModelPeriodDeviceAndExcursions) {
    auto archive = archive::Archive::Open(location_);
    auto add = [&](const std::string& title, int model, std::time_t start, bool excursion,
                   const std::string& device) {
        archive::ArchiveInput input;
        input.raw.assign(title.begin(), title.end());
        input.model = model;
        input.title = title;
        input.description = "shelf " + std::to_string(model);
        input.start = start;
        input.interval = 3600;
        input.count = 10;  // ten hours
        input.limits = {2, 8, 0, 100};
        input.alarm = true;
        for (int i = 0; i < 10; ++i)
            input.channel1.push_back(excursion && i == 3 ? 12.0F : 5.0F);
        input.provenance.devicePath = device;
        input.provenance.byIdName = device.empty() ? "" : "usb-Prolific_" + device.substr(5);
        return archive->Add(input).entry;
    };
    const auto freezer = add("Freezer north", 0, At(1, 0), false, "/dev/ttyUSB0");
    const auto cold = add("冷库 south", 1, At(3, 0), true, "/dev/ttyUSB1");
    const auto hostile = add("'); DROP TABLE entries; --", 2, At(5, 0), false, "");
    const auto percent = add("100% humid_box", 1, At(7, 0), true, "/dev/ttyACM0");
    archive.reset();

    using Ids = std::vector<std::int64_t>;
    EXPECT_EQ(Listed({}), (Ids{freezer, cold, hostile, percent}));
    EXPECT_EQ(Listed({"--text", "freezer"}), Ids{freezer});
    EXPECT_EQ(Listed({"--text", "south 冷库"}), Ids{cold});
    EXPECT_EQ(Listed({"--text", "shelf 1"}), (Ids{cold, percent})) << "the description is searched too";
    EXPECT_EQ(Listed({"--text", "north south"}), Ids{}) << "every word must appear";
    EXPECT_EQ(Listed({"--text", "'); DROP TABLE entries; --"}), Ids{hostile});
    EXPECT_EQ(Listed({"--text", "%"}), Ids{percent}) << "a pattern character is searched as text";
    EXPECT_EQ(Listed({"--text", "_"}), Ids{percent});
    EXPECT_EQ(Listed({"--model", "humidity"}), (Ids{cold, percent}));
    EXPECT_EQ(Listed({"--excursions"}), (Ids{cold, percent}));
    EXPECT_EQ(Listed({"--device", "ttyUSB"}), (Ids{freezer, cold}));
    EXPECT_EQ(Listed({"--device", "Prolific_ttyACM"}), Ids{percent}) << "the by-id name is searched too";
    // The readings of day 3 run from 00:00 to 09:00: a range that overlaps either end finds them.
    EXPECT_EQ(Listed({"--from", "2024-05-03 09:00:00", "--to", "2024-05-04 00:00:00"}), Ids{cold});
    EXPECT_EQ(Listed({"--from", "2024-05-02 00:00:00", "--to", "2024-05-03 00:00:00"}), Ids{cold});
    EXPECT_EQ(Listed({"--from", "2024-05-03 09:00:01", "--to", "2024-05-04 23:00:00"}), Ids{});
    EXPECT_EQ(Listed({"--from", "2024-05-05 00:00:00"}), (Ids{hostile, percent}));
    EXPECT_EQ(Listed({"--to", "2024-05-03 00:00:00"}), (Ids{freezer, cold}));
    EXPECT_EQ(Listed({"--model", "humidity", "--excursions", "--device", "ACM"}), Ids{percent});

    // The hostile title did nothing to the tables: every entry is still there and intact.
    const CliRun table = Archive({"list"});
    EXPECT_NE(table.out.find("\"'); DROP TABLE entries; --\""), std::string::npos) << table.out;
    EXPECT_EQ(Archive({"verify"}).status, 0);
    EXPECT_NE(Archive({"list", "--from", "yesterday"}).status, 0) << "a time that is no time is refused";
}

// One way of changing the archive behind the program's back, and the record verify must name.
struct Tampering {
    const char* what;
    QString sql;
    const char* named;
};

TEST_F(CliArchive, VerifyNamesTheFirstChangedOrRemovedRecordAndRecordsItsFailure) {
    const std::string root = location_;
    const Tampering cases[] = {
        {"a reading", "UPDATE entry_data SET channel1 = ? WHERE entry_id = 2", "entry 2"},
        {"a limit", "UPDATE entries SET limit1_high = 80 WHERE id = 2", "entry 2"},
        {"an event's text", "UPDATE events SET detail = '{\"path\":\"elsewhere.Vdr\"}' WHERE id = 2",
         "event 2"},
        {"an event deleted", "DELETE FROM events WHERE id = 2", "removed"},
    };
    int round = 0;
    for (const Tampering& tampering : cases) {
        SCOPED_TRACE(tampering.what);
        location_ = folder_.File("tampered" + std::to_string(++round) + ".sqlite");
        Import(
            WriteDataFileFor(folder_.File("a.Vdr"), LoggerModel::SingleTemperature, "one", At(1, 0), 50, 0));
        Import(WriteDataFileFor(folder_.File("b.Vdr"), LoggerModel::DualTemperature, "two", At(2, 0), 60, 2));
        const CliRun intact = Archive({"verify"});
        ASSERT_EQ(intact.status, 0) << intact.out << intact.err;
        EXPECT_NE(intact.out.find("intact: 4 records"), std::string::npos) << intact.out;

        QVariantList values;
        if (tampering.sql.contains('?')) {
            // One reading of entry 2 one tenth of a degree warmer: its four bytes as stored, changed.
            archive::Database db(archive::ParseLocation(location_));
            QSqlQuery query = db.Prepare("SELECT channel1 FROM entry_data WHERE entry_id = 2");
            db.Run(query);
            ASSERT_TRUE(query.next());
            QByteArray readings = query.value(0).toByteArray();
            float value = 0;
            std::memcpy(&value, readings.data() + 4 * 7, 4);
            value += 0.1F;
            std::memcpy(readings.data() + 4 * 7, &value, 4);
            values << readings;
        }
        Tamper(tampering.sql, values);

        const CliRun broken = Archive({"verify"});
        EXPECT_EQ(broken.status, 1);
        EXPECT_NE(broken.out.find(tampering.named), std::string::npos) << broken.out;
        EXPECT_NE(broken.out.find("NOT intact"), std::string::npos) << broken.out;
        // The failed verification is itself in the trail.
        const nlohmann::json trail = Json({"audit"});
        ASSERT_FALSE(trail.empty());
        EXPECT_EQ(trail.back()["kind"], "verify-failed");
        EXPECT_NE(trail.back()["detail"].get<std::string>().find("problem"), std::string::npos);
    }
    location_ = root;
}

TEST_F(CliArchive, AuditListsTheTrailByTimeAndLogger) {
    Import(
        WriteDataFileFor(folder_.File("a.Vdr"), LoggerModel::SingleTemperature, "冷库一号", At(1, 0), 20, 0));
    Import(
        WriteDataFileFor(folder_.File("b.Vdr"), LoggerModel::SingleTemperature, "Truck 7", At(1, 0), 30, 0));
    const nlohmann::json all = Json({"audit"});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["kind"], "archive-import");
    EXPECT_NE(all[0]["detail"].get<std::string>().find("a.Vdr"), std::string::npos);
    EXPECT_FALSE(all[0]["user"].get<std::string>().empty());
    EXPECT_FALSE(all[0]["host"].get<std::string>().empty());
    EXPECT_EQ(all[0]["programVersion"], VELDRIN_TEST_VERSION);

    const nlohmann::json truck = Json({"audit", "--logger", "truck"});
    ASSERT_EQ(truck.size(), 1u);
    EXPECT_EQ(truck[0]["entry"], 2);
    EXPECT_TRUE(Json({"audit", "--from", "2100-01-01 00:00:00"}).empty());
    EXPECT_EQ(Json({"audit", "--to", "2100-01-01 00:00:00"}).size(), 2u);
    EXPECT_TRUE(Json({"audit", "--to", "2000-01-01 00:00:00"}).empty());
}

TEST_F(CliArchive, PrintedPagesOfAnArchivedHistoryCarryItsEntryAndHash) {
    const std::string file =
        WriteDataFileFor(folder_.File("pages.Vdr"), LoggerModel::SingleTemperature, "冷库", At(1, 8), 400, 3);
    Import(WriteDataFileFor(folder_.File("other.Vdr"), LoggerModel::SingleTemperature, "x", At(1, 8), 10, 0));
    ASSERT_EQ(Import(file), 2);
    const std::string mark = "SHA-256 " + Json({"show", "2"})["sha256"].get<std::string>().substr(0, 16);

    struct Output {
        std::vector<std::string> archived;
        std::vector<std::string> plain;
    };
    const std::string a = folder_.File("a.pdf");
    const std::string p = folder_.File("p.pdf");
    const Output outputs[] = {
        {{"archive", "export", "2", a, "--archive", location_}, {"export", file, p}},
        {{"archive", "export", "2", a, "--mode", "text", "--archive", location_},
         {"export", file, p, "--mode", "text"}},
        {{"archive", "report", "2", a, "--with-readings", "--archive", location_},
         {"report", file, p, "--with-readings"}},
    };
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.archived[1] + " " + output.archived.back());
        ASSERT_EQ(RunCommand(output.archived).status, 0);
        ASSERT_EQ(RunCommand(output.plain).status, 0);
        const std::string archived = PdfText(a);
        const std::string plain = PdfText(p);
        EXPECT_NE(archived.find("Archive entry 2"), std::string::npos) << archived;
        EXPECT_NE(archived.find(mark), std::string::npos) << archived;
        // On every page: as many marks as page breaks plus one.
        const auto pages = std::count(archived.begin(), archived.end(), '\f');
        std::size_t marks = 0;
        for (auto at = archived.find(mark); at != std::string::npos; at = archived.find(mark, at + 1))
            ++marks;
        EXPECT_EQ(static_cast<long>(marks), pages) << archived;
        EXPECT_EQ(plain.find("SHA-256"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("Archive entry"), std::string::npos) << plain;
    }
}

// The fleet archives each logger's download from that logger's own thread: downloads archived by
// several threads at once are all kept, each once, and the chain holds.
TEST_F(CliArchive, DownloadsArchivedFromSeveralThreadsAtOnceAreAllKeptOnce) {
    ::setenv("VELDRIN_ARCHIVE", location_.c_str(), 1);
    ASSERT_EQ(RunCommand({"archive", "list"}).status, 0);  // created empty, --archive unset
    constexpr int kThreads = 4;
    constexpr int kEach = 6;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const std::string title = "fleet " + std::to_string(t) + "-" + std::to_string(i);
                const HistoryDataSet history =
                    HistoryFor(LoggerModel::SingleTemperature, title, At(2, t) + i * 600, 20 + i, 0);
                std::vector<std::uint8_t> raw(64, static_cast<std::uint8_t>(t));
                raw[0] = static_cast<std::uint8_t>(i);
                LoggerInfo info;
                info.model = LoggerModel::SingleTemperature;
                info.title = title;
                failures += cli::ArchiveDownload({raw,
                                                  history,
                                                  info,
                                                  LoggerModel::SingleTemperature,
                                                  {true, false},
                                                  true,
                                                  "/dev/ttyUSB" + std::to_string(t)},
                                                 "download")
                                .status != 0;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ::unsetenv("VELDRIN_ARCHIVE");
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Listed({}).size(), static_cast<std::size_t>(kThreads * kEach));
    const CliRun verified = Archive({"verify"});
    EXPECT_EQ(verified.status, 0) << verified.err;
}

TEST_F(CliArchive, AnArchiveThatCannotBeUsedSaysWhyAndLosesNothing) {
    // No such entry.
    Import(WriteDataFileFor(folder_.File("a.Vdr"), LoggerModel::SingleTemperature, "a", At(1, 0), 5, 0));
    for (const char* command : {"show", "export", "report"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args{command, "42"};
        if (std::string(command) != "show")
            args.push_back(folder_.File("x.pdf"));
        const CliRun run = Archive(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("holds no entry 42"), std::string::npos) << run.err;
    }

    // A schema newer than this program: refused and left as it is.
    Tamper("UPDATE schema_version SET version = 99");
    const CliRun newer = Archive({"list"});
    EXPECT_EQ(newer.status, 1);
    EXPECT_NE(newer.err.find("newer than this program knows"), std::string::npos) << newer.err;
    {
        archive::Database db(archive::ParseLocation(location_));
        QSqlQuery query = db.Prepare("SELECT version FROM schema_version");
        db.Run(query);
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), 99);
    }

    // A PostgreSQL server nobody listens for.
    const CliRun unreachable =
        RunCommand({"archive", "list", "--archive", "postgresql://quality:secret@127.0.0.1:1/veldrin"});
    EXPECT_EQ(unreachable.status, 1);
    EXPECT_NE(unreachable.err.find("archive list: archive postgresql://"), std::string::npos)
        << unreachable.err;
    EXPECT_EQ(unreachable.err.find("secret"), std::string::npos) << "never the password";

    // A folder the archive cannot be made in: the export is written all the same, the status says
    // that it was not recorded.
    const std::string file =
        WriteDataFileFor(folder_.File("kept.Vdr"), LoggerModel::SingleTemperature, "kept", At(1, 0), 5, 0);
    const std::string blocked = folder_.File("kept.Vdr") + "/archive.sqlite";  // below a file
    const CliRun exported = RunCommand({"export", file, folder_.File("kept.csv"), "--archive", blocked});
    EXPECT_EQ(exported.status, 4);
    EXPECT_NE(exported.err.find("export: archive " + blocked), std::string::npos) << exported.err;
    EXPECT_FALSE(ReadAll(folder_.File("kept.csv")).empty());
    const CliRun imported = RunCommand({"archive", "import", file, "--archive", blocked});
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find(blocked), std::string::npos) << imported.err;
    if (::geteuid() != 0) {
        const std::string readOnly = folder_.File("read-only");
        std::filesystem::create_directory(readOnly);
        ::chmod(readOnly.c_str(), 0555);
        const CliRun refused =
            RunCommand({"archive", "import", file, "--archive", readOnly + "/archive.sqlite"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(readOnly), std::string::npos) << refused.err;
        ::chmod(readOnly.c_str(), 0755);
    }
}

}  // namespace
}  // namespace veldrin::test
