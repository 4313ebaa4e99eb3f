#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/SettingsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop settings backend: the SQLite file "settings.db" in the data folder, one table
// `settings(key TEXT PRIMARY KEY, type TEXT, value)` with type "int", "float" or "string".
// The file is in WAL mode with full syncs, and every change (one value, or several written
// together) is its own BEGIN IMMEDIATE ... COMMIT, so a kill at any instant leaves either the
// old or the new values. Keys and values
// only ever reach SQL as bound parameters.
//
// A damaged file, or one whose settings table is another program's, is never deleted: it is
// renamed "settings.db.damaged-N" beside the new one (with its WAL file, if any) so the
// player's data can still be recovered, one error line says so, and the store starts empty.
//
// A WAL file left by a killed game is read before SQLite recovers it (WriteAheadLog). A log
// cut off by the kill is recovered as SQLite does, without a word: the write in progress is
// lost and the one before stands. A damaged log, one whose recovery would drop changes that
// were committed, is first copied with the file to "settings.db.damaged-N" and "-wal", one
// error line says so, and the store goes on with what SQLite recovers: the values saved
// before the damage. Damage SQLite cannot tell from a cut-off write (a broken last commit)
// reads as the kill it looks like.
class SqliteSettingsBackend final : public SettingsBackend {
    struct Passkey {
        explicit Passkey() = default;
    };
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

public:
    static constexpr std::string_view fileName = "settings.db";

    // Opens the settings file in folder, creating the folder and the file when needed. When
    // the folder cannot be created or the file cannot be opened for writing, returns nothing
    // and sets error to one line naming the path. log receives the line about a damaged file.
    static std::unique_ptr<SqliteSettingsBackend> Open(const std::filesystem::path& folder,
                                                       Log& log, std::string& error);

    SqliteSettingsBackend(Passkey, std::filesystem::path path, Database db);
    SqliteSettingsBackend(const SqliteSettingsBackend&) = delete;
    SqliteSettingsBackend& operator=(const SqliteSettingsBackend&) = delete;

    bool Read(std::string_view key, std::optional<SettingsValue>& value) override;
    bool Write(std::string_view key, const SettingsValue& value) override;
    bool WriteAll(std::span<const SettingsEntry> entries) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    bool ReadAll(SettingsEntries& entries) override;
    const std::string& LastError() const override { return lastError_; }

    const std::filesystem::path& Path() const { return path_; }

private:
    // Opens and checks the file at path; damaged tells whether a failure is the file's fault.
    static std::unique_ptr<SqliteSettingsBackend> Connect(const std::filesystem::path& path,
                                                          bool& damaged, std::string& error);
    bool Prepare();
    // Binds key and value to the upsert; on failure clears it, records why and returns the
    // SQLite result code.
    int BindUpsert(std::string_view key, const SettingsValue& value);
    // Runs change (already bound) as one durable transaction.
    bool Change(sqlite3_stmt& change);
    bool Step(sqlite3_stmt& statement);
    void Rollback();
    bool Fail(std::string_view reason);
    // The value of the row `statement` stands on (type in column `column`, value next), or
    // none after a failure naming `key` for a type it does not know.
    std::optional<SettingsValue> ColumnValue(sqlite3_stmt& statement, int column,
                                             std::string_view key);

    std::filesystem::path path_;
    Database db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement select_;
    Statement selectAll_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    std::string lastError_;
};

}  // namespace engine
