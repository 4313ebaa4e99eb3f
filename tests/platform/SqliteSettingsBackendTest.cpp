/*
 * Tests the settings backend on real SQLite files that the tests lock, overwrite or leave behind
 * by killing a writer. The fixture collects the errors logged, so a test can ask for exactly one
 * message or for none. Damaged or foreign files must be set aside as numbered copies while the
 * store starts empty, and a log cut short by a kill must be recovered silently. The last two tests
 * fork a writer that reports each finished write through a pipe, and compare the last report with
 * what is stored.
 */
#include "platform/desktop/SqliteSettingsBackend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/SettingsStoreContract.h"
#include "engine/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/storage/SettingsStore.h"

namespace engine::test {

namespace {

std::unique_ptr<SettingsBackend> OpenSqlite(const std::filesystem::path& folder) {
    Log log;
    std::string error;
    std::unique_ptr<SqliteSettingsBackend> backend =
        SqliteSettingsBackend::Open(folder, log, error);
    if (!backend) {
        throw std::runtime_error(error);
    }
    return backend;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sqlite, SettingsStoreContract,
                         ::testing::Values(SettingsBackendMaker{"Sqlite", true, &OpenSqlite}),
                         SettingsBackendName);

namespace {

using RawDatabase = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// A connection of our own to the settings file, to look at it or to tamper with it.
RawDatabase OpenRaw(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    return RawDatabase(db, &sqlite3_close);
}

// Returns the first non-empty value found in the first column, an empty string when there is none,
// or "error: " and SQLite's message. So a statement that gives no rows is checked by comparing
// with "".
std::string Exec(sqlite3* db, const char* sql) {
    std::string firstValue;
    char* message = nullptr;
    int resultCode = sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            if (text.empty() && values[0] != nullptr) {
                text = values[0];
            }
            return 0;
        },
        &firstValue, &message);
    if (resultCode != SQLITE_OK) {
        firstValue = std::string("error: ") + (message ? message : sqlite3_errstr(resultCode));
    }
    sqlite3_free(message);
    return firstValue;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The members' order matters: the log and the error list exist before the subscription whose
// callback uses them, and the subscription is destroyed first. Only messages of level Error are
// collected, so others do not disturb the counts.
class SqliteSettingsBackendTest : public ::testing::Test {
protected:
    SqliteSettingsBackendTest()
        : subscription_(log_.OnMessage().Subscribe([this](LogLevel level, std::string_view text) {
              if (level == LogLevel::Error) {
                  errors_.emplace_back(text);
              }
          })) {}

    std::unique_ptr<SqliteSettingsBackend> Open() {
        std::string error;
        std::unique_ptr<SqliteSettingsBackend> backend =
            SqliteSettingsBackend::Open(folder_.Path(), log_, error);
        EXPECT_TRUE(backend) << error;
        return backend;
    }
    std::filesystem::path DatabasePath() const {
        return folder_.Path() / SqliteSettingsBackend::fileName;
    }

    TempFolder folder_;
    Log log_;
    std::vector<std::string> errors_;
    Subscription subscription_;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(SqliteSettingsBackendTest, UnusableFolderIsReportedWithItsPath) {
    std::filesystem::path blocker = folder_.Path() / "blocker";
    WriteFile(blocker, "a file where a folder should be");
    // One path lies below a plain file and the other is that file itself, so neither can become a
    // folder. The file must survive both attempts.
    const std::filesystem::path folders[] = {blocker / "data", blocker};
    for (const std::filesystem::path& folder : folders) {
        SCOPED_TRACE(folder);
        std::string error;
        EXPECT_EQ(SqliteSettingsBackend::Open(folder, log_, error), nullptr);
        EXPECT_TRUE(Contains(error, folder.string())) << error;
        EXPECT_FALSE(Contains(error, "\n")) << error;
    }
    EXPECT_EQ(ReadFile(blocker), "a file where a folder should be");
}

TEST_F(SqliteSettingsBackendTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Damage {
        const char* what;
        std::function<void(const std::filesystem::path&)> apply;
    };
    const Damage damages[] = {
        {"not a database",
         [](const std::filesystem::path& path) {
             WriteFile(path, "coins=100\nthis was never a settings file\n");
         }},
        {"garbage over a table page",
         [this](const std::filesystem::path& path) {
             {
                 // Closing the store folds SQLite's write-ahead log into the main file, so the
                 // page to be damaged is really there when the bytes are read.
                 SettingsStore store(Open(), log_);
                 store.SetString("PlayerData", std::string(500, 'p'));
             }
             std::string bytes = ReadFile(path);
             ASSERT_GE(bytes.size(), 8192u);
             // Overwrites bytes 4096 to 8191, the second page, and leaves the first with the file
             // header intact. The file still looks like a database, so the damage shows only when
             // its contents are checked.
             bytes.replace(4096, 4096, std::string(4096, '\x5a'));
             WriteFile(path, bytes);
         }},
    };
    int round = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ++round;
        errors_.clear();
        damage.apply(DatabasePath());
        std::string original = ReadFile(DatabasePath());
        std::filesystem::path aside = DatabasePath();
        // Each round sets one file aside, so the copies are numbered like the rounds:
        // ".damaged-1", then ".damaged-2".
        aside += ".damaged-" + std::to_string(round);

        std::unique_ptr<SqliteSettingsBackend> backend = Open();
        ASSERT_TRUE(backend);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_TRUE(Contains(errors_[0], DatabasePath().string())) << errors_[0];
        EXPECT_TRUE(Contains(errors_[0], aside.string())) << errors_[0];
        EXPECT_EQ(ReadFile(aside), original);

        SettingsStore store(std::move(backend), log_);
        EXPECT_FALSE(store.HasKey("PlayerData"));
        EXPECT_TRUE(store.SetInt("TutorialDone", 1));
        EXPECT_TRUE(store.HasKey("TutorialDone"));
    }
    // The second damage found the first copy in the way and left it alone.
    EXPECT_EQ(ReadFile(DatabasePath().string() + ".damaged-1").rfind("coins=100", 0), 0u);
}

TEST_F(SqliteSettingsBackendTest, AnotherProgramsSettingsTableIsKeptAsideAndTheStoreStartsEmpty) {
    struct Foreign {
        const char* what;
        const char* schema;
        const char* reason;
    };
    // Each case fails a different condition for a usable table: the column names, the primary key
    // on the right columns, and being a table at all. The reason must turn up in the error
    // message.
    const Foreign foreigners[] = {
        {"other columns",
         "CREATE TABLE settings (name TEXT PRIMARY KEY, data BLOB);"
         "INSERT INTO settings VALUES ('theme', 'dark');",
         "columns name, data"},
        {"no key", "CREATE TABLE settings (key TEXT, type TEXT, value);",
         "columns key, type, value"},
        {"a view",
         "CREATE TABLE stored (key TEXT PRIMARY KEY, type TEXT, value);"
         "CREATE VIEW settings AS SELECT * FROM stored;",
         "\"settings\" is a view"},
    };
    int round = 0;
    for (const Foreign& foreign : foreigners) {
        SCOPED_TRACE(foreign.what);
        ++round;
        errors_.clear();
        // An earlier round's file goes together with its log and index files, as SQLite could
        // otherwise take an old log for the new database's. Removing a file that is not there is
        // no error.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(DatabasePath().string() + suffix);
        }
        {
            RawDatabase raw = OpenRaw(DatabasePath());
            ASSERT_EQ(Exec(raw.get(), foreign.schema), "");
        }
        std::string original = ReadFile(DatabasePath());
        std::filesystem::path aside = DatabasePath();
        aside += ".damaged-" + std::to_string(round);

        std::unique_ptr<SqliteSettingsBackend> backend = Open();
        ASSERT_TRUE(backend);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_TRUE(Contains(errors_[0], aside.string())) << errors_[0];
        EXPECT_TRUE(Contains(errors_[0], foreign.reason)) << errors_[0];
        EXPECT_TRUE(ReadFile(aside) == original) << "the other program's file is kept unchanged";

        SettingsStore store(std::move(backend), log_);
        EXPECT_TRUE(store.SetInt("TutorialDone", 1));
        EXPECT_EQ(store.GetInt("TutorialDone"), 1);
    }
}

TEST_F(SqliteSettingsBackendTest, UnknownStoredTypeIsReportedWithKeyAndFile) {
    SettingsStore store(Open(), log_);
    ASSERT_TRUE(store.SetInt("Music", 1));
    {
        RawDatabase raw = OpenRaw(DatabasePath());
        ASSERT_EQ(Exec(raw.get(), "UPDATE settings SET type = 'bool' WHERE key = 'Music'"), "");
    }
    // The stored 1 and the default 4 differ, so getting 4 shows that a value of unknown type is
    // treated as unreadable and not converted.
    EXPECT_EQ(store.GetInt("Music", 4), 4);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(Contains(errors_[0], "'Music'")) << errors_[0];
    EXPECT_TRUE(Contains(errors_[0], DatabasePath().string())) << errors_[0];
}

TEST_F(SqliteSettingsBackendTest, WriteThatCannotLockTheFileFailsAndChangesNothing) {
    std::unique_ptr<SqliteSettingsBackend> backend = Open();
    ASSERT_TRUE(backend);
    ASSERT_TRUE(backend->Write("Coins", SettingsValue(1)));
    RawDatabase other = OpenRaw(DatabasePath());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the backend's next write cannot get
    // it. After the rollback the value must still be 1, not 2, and writing 3 must work: the
    // failure leaves the backend usable.
    ASSERT_EQ(Exec(other.get(), "BEGIN IMMEDIATE"), "");

    EXPECT_FALSE(backend->Write("Coins", SettingsValue(2)));
    EXPECT_TRUE(Contains(backend->LastError(), DatabasePath().string())) << backend->LastError();

    ASSERT_EQ(Exec(other.get(), "ROLLBACK"), "");
    std::optional<SettingsValue> value;
    ASSERT_TRUE(backend->Read("Coins", value));
    EXPECT_EQ(value, SettingsValue(1));
    EXPECT_TRUE(backend->Write("Coins", SettingsValue(3)));
}

namespace {

// SQLite's write-ahead log is one 32-byte header followed by frames, each a 24-byte frame header
// and one page, here 4096 bytes. A log of 5 frames is 32 + 5 * 4120 = 20632 bytes long.
constexpr size_t walHeaderSize = 32;
constexpr size_t walFrameSize = 24 + 4096;

// The settings file and its log as a game killed right after writing "Coins" = 1, 2, 3, 4
// (each its own commit) leaves them: copied into `killed` while the store is still open.
void LeaveKilledStore(const std::filesystem::path& folder, const std::filesystem::path& killed) {
    Log log;
    std::string error;
    std::unique_ptr<SqliteSettingsBackend> backend =
        SqliteSettingsBackend::Open(folder, log, error);
    ASSERT_TRUE(backend) << error;
    SettingsStore store(std::move(backend), log);
    for (int coins = 1; coins <= 4; ++coins) {
        ASSERT_TRUE(store.SetInt("Coins", coins));
    }
    std::filesystem::create_directories(killed);
    // Closing the store would move the log's changes into the main file, so the copy is made
    // before. The "-shm" index is left out, since SQLite rebuilds it from the log.
    for (const char* suffix : {"", "-wal"}) {
        std::filesystem::copy_file(
            folder / (std::string(SqliteSettingsBackend::fileName) + suffix),
            killed / (std::string(SqliteSettingsBackend::fileName) + suffix));
    }
}

}  // namespace

TEST_F(SqliteSettingsBackendTest, ALogCutOffByAKillIsRecoveredWithoutAWord) {
    struct Cut {
        const char* what;
        std::function<void(std::string&)> apply;
        int coins;
    };
    // The last frame belongs to the commit of Coins = 4. Cutting 2000 of its 4120 bytes, or
    // changing 50 bytes of its page so that its checksum no longer fits, takes away just that
    // commit and leaves 3.
    const Cut cuts[] = {
        {"whole", [](std::string&) {}, 4},
        {"last frame half written", [](std::string& log) { log.resize(log.size() - 2000); }, 3},
        {"last frame's page stale",
         [](std::string& log) { log.replace(log.size() - 100, 50, std::string(50, 'x')); }, 3},
    };
    int round = 0;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        std::filesystem::path killed = folder_.Path() / ("killed-" + std::to_string(++round));
        LeaveKilledStore(folder_.Path() / ("live-" + std::to_string(round)), killed);
        std::filesystem::path logFile = killed / "settings.db-wal";
        std::string log = ReadFile(logFile);
        ASSERT_EQ((log.size() - walHeaderSize) % walFrameSize, 0u);
        cut.apply(log);
        WriteFile(logFile, log);
        errors_.clear();

        std::string error;
        std::unique_ptr<SqliteSettingsBackend> backend =
            SqliteSettingsBackend::Open(killed, log_, error);
        ASSERT_TRUE(backend) << error;
        EXPECT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_FALSE(std::filesystem::exists(killed / "settings.db.damaged-1"));
        SettingsStore store(std::move(backend), log_);
        EXPECT_EQ(store.GetInt("Coins"), cut.coins);
    }
}

TEST_F(SqliteSettingsBackendTest, ADamagedLogIsCopiedAsideAndNamedBeforeItsRecovery) {
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
        const char* reason;
    };
    const Damage damages[] = {
        {"a frame before the last commits",
         [](std::string& log) {
             // Flips one bit in the page of the third frame from the end: with 6 frames, at 32 + 3
             // * 4120 + 24 + 1000 = 13416. Two good frames follow it, which tells this damage from
             // a log whose end was cut off.
             size_t frames = (log.size() - walHeaderSize) / walFrameSize;
             log[walHeaderSize + (frames - 3) * walFrameSize + 24 + 1000] ^= 0x20;
         },
         "would drop the changes committed after it"},
        {"the header", [](std::string& log) { log[17] ^= 0x01; }, "its header is damaged"},
    };
    int round = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::filesystem::path killed = folder_.Path() / ("killed-" + std::to_string(++round));
        LeaveKilledStore(folder_.Path() / ("live-" + std::to_string(round)), killed);
        std::filesystem::path logFile = killed / "settings.db-wal";
        std::string log = ReadFile(logFile);
        damage.apply(log);
        WriteFile(logFile, log);
        std::string file = ReadFile(killed / "settings.db");
        errors_.clear();

        std::string error;
        std::unique_ptr<SqliteSettingsBackend> backend =
            SqliteSettingsBackend::Open(killed, log_, error);
        ASSERT_TRUE(backend) << error;
        ASSERT_EQ(errors_.size(), 1u);
        std::filesystem::path aside = killed / "settings.db.damaged-1";
        EXPECT_TRUE(Contains(errors_[0], logFile.string())) << errors_[0];
        EXPECT_TRUE(Contains(errors_[0], aside.string())) << errors_[0];
        EXPECT_TRUE(Contains(errors_[0], damage.reason)) << errors_[0];
        EXPECT_TRUE(ReadFile(aside) == file);
        // The log is kept under the copy's name with "-wal" added, the name SQLite looks for, so
        // the copy can be opened together with its log.
        EXPECT_TRUE(ReadFile(aside.string() + "-wal") == log) << "the log's bytes are kept";
        // What SQLite keeps: the changes before the damage.
        SettingsStore store(std::move(backend), log_);
        // How much survives depends on the damage: a bad header costs the whole log, a bad frame
        // costs itself and what follows. In both cases the last value, 4, must be gone.
        EXPECT_LT(store.GetInt("Coins"), 4);
    }
}

namespace {

const char* const crashKey = "PlayerData";

// Values from one to sixteen pages, so that the commit of one write is many page writes.
std::string CrashValue(int64_t n) {
    // The number in front can be read back and the rest follows from it, so a reader can check the
    // whole value. For n = 17 it is "17:" and then 4096 * 2 = 8192 times 'r'.
    return std::to_string(n) + ":" +
           std::string(static_cast<size_t>(4096 * (1 + n % 16)), static_cast<char>('a' + n % 26));
}

// A pipe read may return fewer bytes than asked for, so it loops until the number is whole. False
// means the end of the pipe or an error, and `number` may then be partly overwritten.
bool ReadNumber(int fd, int64_t& number) {
    auto* bytes = reinterpret_cast<char*>(&number);
    size_t got = 0;
    while (got < sizeof number) {
        ssize_t n = read(fd, bytes + got, sizeof number - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// Runs in the forked child: writes first, first + 1, ... and reports each once Set returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int64_t first,
                                   int reportFd) {
    Log log;
    std::string error;
    std::unique_ptr<SqliteSettingsBackend> backend =
        SqliteSettingsBackend::Open(folder, log, error);
    if (!backend) {
        // _exit skips the exit handlers and stream buffers that the child copied from the test
        // process. The codes 2, 3 and 4 tell which step failed.
        _exit(2);
    }
    SettingsStore store(std::move(backend), log);
    for (int64_t n = first;; ++n) {
        if (!store.SetString(crashKey, CrashValue(n))) {
            _exit(3);
        }
        // Reported only after SetString returned, so a number in the pipe stands for a finished
        // write. The reverse does not hold: a kill between the two steps leaves a stored value
        // that was never reported.
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            _exit(4);
        }
    }
}

// Kills and reaps the child however the test leaves.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        // Kill resets pid_ to 0, so a child already reaped is not signalled again. Its number
        // could belong to another process by then, and kill with 0 would hit the test's own
        // process group.
        if (pid_ > 0) {
            Kill();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so it no longer writes to the files or holds locks when
        // the caller opens them.
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return status;
    }

private:
    pid_t pid_;
};

}  // namespace

TEST_F(SqliteSettingsBackendTest, KilledWriterLeavesTheLastAcknowledgedValueOrTheNext) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> acksBeforeKill(1, 30);
    // Busy work between the last ack read and the kill (up to about a write's length), so
    // kills land in every phase of the next write, commit and sync included.
    std::uniform_int_distribution<int> spinsBeforeKill(0, 1000000);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round has its own range, from 1, 100001, 200001 and so on, so a value left from an
        // earlier round cannot pass for one of this round.
        int64_t first = int64_t{round} * 100000 + 1;
        int acks = acksBeforeKill(random);
        int spins = spinsBeforeKill(random);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // No store is open in the parent here, as the last round's was destroyed at the end of the
        // loop body. An SQLite connection must not be carried across a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(folder_.Path(), first, fds[1]);
        }
        // Without this the parent would hold a write end itself, and the draining loop below would
        // wait for an end of the pipe that never comes.
        close(fds[1]);
        Child child(pid);

        int64_t lastAck = 0;
        for (int i = 0; i < acks; ++i) {
            ASSERT_TRUE(ReadNumber(fds[0], lastAck)) << "the writer stopped on its own";
        }
        for (int spin = 0; spin < spins; ++spin) {
            // Keeps the compiler from dropping the otherwise empty loop.
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
        int status = child.Kill();
        // Writes acknowledged in the pipe when the writer died count too.
        for (int64_t number = 0; ReadNumber(fds[0], number);) {
            lastAck = number;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        {
            // This connection is the first to open the files after the kill, so it does SQLite's
            // own recovery before the backend opens them.
            RawDatabase raw = OpenRaw(DatabasePath());
            EXPECT_EQ(Exec(raw.get(), "PRAGMA integrity_check"), "ok");
        }
        std::unique_ptr<SqliteSettingsBackend> backend = Open();
        ASSERT_TRUE(backend);
        EXPECT_TRUE(errors_.empty());
        SettingsStore store(std::move(backend), log_);
        ASSERT_TRUE(store.HasKey(crashKey)) << "the value was lost";
        std::string value = store.GetString(crashKey);
        int64_t stored = std::stoll(value);
        // If 300007 was the last report, the file may hold 300007, or 300008 when the kill came
        // after the commit and before the report. Anything lower is a lost write.
        EXPECT_TRUE(stored == lastAck || stored == lastAck + 1)
            << "stored " << stored << ", last acknowledged " << lastAck;
        EXPECT_EQ(value, CrashValue(stored));
    }
}

// Unlike the test above, no raw connection comes first, so the backend judges the leftover log
// itself and must find neither an error to log nor a reason to set the file aside.
TEST_F(SqliteSettingsBackendTest, TheLogAKilledWriterLeavesIsNeverTakenForDamage) {
    std::mt19937 random(20240612);
    std::uniform_int_distribution<int> acksBeforeKill(1, 30);
    std::uniform_int_distribution<int> spinsBeforeKill(0, 1000000);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int64_t first = int64_t{round} * 100000 + 1;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(folder_.Path(), first, fds[1]);
        }
        close(fds[1]);
        Child child(pid);
        int64_t lastAck = 0;
        for (int i = acksBeforeKill(random); i > 0; --i) {
            ASSERT_TRUE(ReadNumber(fds[0], lastAck)) << "the writer stopped on its own";
        }
        for (int spin = spinsBeforeKill(random); spin > 0; --spin) {
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
        child.Kill();
        for (int64_t number = 0; ReadNumber(fds[0], number);) {
            lastAck = number;
        }
        close(fds[0]);

        // The store itself is the first to open the leftover log.
        std::unique_ptr<SqliteSettingsBackend> backend = Open();
        ASSERT_TRUE(backend);
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        EXPECT_FALSE(std::filesystem::exists(DatabasePath().string() + ".damaged-1"));
        SettingsStore store(std::move(backend), log_);
        // The default "0" turns a lost value into a failed comparison instead of an exception from
        // std::stoll, as lastAck is at least 1 here.
        int64_t stored = std::stoll(store.GetString(crashKey, "0"));
        EXPECT_TRUE(stored == lastAck || stored == lastAck + 1)
            << "stored " << stored << ", last acknowledged " << lastAck;
    }
}

}  // namespace engine::test
