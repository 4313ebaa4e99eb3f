/*
 * Stores typed settings as rows of one SQLite table, through statements compiled once and reused.
 * Open examines the write-ahead log, sets damaged files aside and calls Connect, which checks the
 * database, creates the table and has Prepare compile the statements. Single changes pass through
 * Change and batches through WriteAll; both step begin, change and commit, and roll back on
 * failure. Every statement is shared by later calls, so each use must end with a reset, and with
 * cleared bindings where it has parameters. Failures leave their text in lastError_ by way of
 * Fail.
 */
#include "platform/desktop/SqliteSettingsBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/desktop/WriteAheadLog.h"

namespace engine {

namespace {

// Long enough to wait out another instance of the game committing a write.
constexpr int busyTimeoutMs = 1000;

// These words are stored in the type column by BindUpsert and matched by ColumnValue. Changing one
// makes rows already saved under it unreadable.
constexpr std::string_view typeInt = "int";
constexpr std::string_view typeFloat = "float";
constexpr std::string_view typeString = "string";

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT. Other failures, such as a locked file, do not count as
// damage, so Open leaves the file where it is.
bool IsDamage(int resultCode) {
    int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int BindText(sqlite3_stmt& statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.empty() ? "" : text.data();
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The text must therefore stay
    // alive until the statement has been stepped and its bindings are cleared or replaced.
    return sqlite3_bind_text64(&statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The view points into SQLite's own memory and ends with the next step, reset or finalize of the
// statement; callers that need the text longer copy it. A NULL column reads as empty text.
std::string_view ColumnText(sqlite3_stmt& statement, int column) {
    const unsigned char* text = sqlite3_column_text(&statement, column);
    if (text == nullptr) {
        return {};
    }
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its length.
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(&statement, column))};
}

// Runs one fixed statement (never outside input) and gives the first column of its first row.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int resultCode = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Owning the statement before the result is checked covers every early return; finalizing a
    // null statement does nothing.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (resultCode != SQLITE_OK) {
        return resultCode;
    }
    resultCode = sqlite3_step(raw);
    if (resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) {
        return resultCode;
    }
    // No row is a success with empty text, which ForeignTable takes to mean that there is no such
    // table.
    text = resultCode == SQLITE_ROW ? std::string(ColumnText(*raw, 0)) : std::string();
    return SQLITE_OK;
}

// What makes an existing "settings" table another program's rather than ours (the columns
// key, type and value, keyed by key), or none when it is ours or there is none yet.
std::optional<std::string> ForeignTable(sqlite3* db, int& resultCode) {
    // The result has two parts: a reason means the table is foreign, while none means ours or
    // absent only if resultCode is SQLITE_OK. Callers must check resultCode first.
    std::string kind;
    resultCode = QueryText(db, "SELECT type FROM sqlite_schema WHERE name = 'settings'", kind);
    if (resultCode != SQLITE_OK) {
        return std::nullopt;
    }
    if (kind.empty()) {
        return std::nullopt;
    }
    if (kind != "table") {
        return "\"settings\" is a " + kind + ", not a table";
    }
    sqlite3_stmt* raw = nullptr;
    resultCode = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (resultCode != SQLITE_OK) {
        return std::nullopt;
    }
    std::vector<std::string> columns;
    bool keyedByKey = false;
    bool otherKey = false;
    while ((resultCode = sqlite3_step(raw)) == SQLITE_ROW) {
        // In table_info rows, column 1 is the column's name and column 5 its place in the primary
        // key, counted from 1, or 0 when it is not part of the key.
        std::string name(ColumnText(*raw, 1));
        bool primary = sqlite3_column_int(raw, 5) != 0;
        keyedByKey = keyedByKey || (primary && name == "key");
        otherKey = otherKey || (primary && name != "key");
        columns.push_back(std::move(name));
    }
    if (resultCode != SQLITE_DONE) {
        return std::nullopt;
    }
    resultCode = SQLITE_OK;
    // Sorting a copy makes the column order irrelevant: a table made as (value, key, type) passes.
    // One keyed by key and type together sets otherKey and is refused. The unsorted list is kept
    // for the message.
    std::vector<std::string> sorted = columns;
    std::sort(sorted.begin(), sorted.end());
    if (sorted == std::vector<std::string>{"key", "type", "value"} && keyedByKey && !otherKey) {
        return std::nullopt;
    }
    std::string listed;
    for (const std::string& column : columns) {
        listed += (listed.empty() ? "" : ", ") + column;
    }
    return "its settings table is not the game's (columns " + listed +
           "; the game's are key, type and value, keyed by key)";
}

// Appends to the file name itself, where the path operator / would add a folder level:
// "settings.db" with "-wal" becomes "settings.db-wal", the name SQLite looks for.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// The first "settings.db.damaged-N" that is free, with nothing of an earlier copy beside it.
std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
    std::error_code code;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = WithSuffix(path, ".damaged-" + std::to_string(n));
        // A leftover "-wal" alone also rules a number out, because SQLite would pair that log with
        // the new copy.
        if (!std::filesystem::exists(aside, code) &&
            !std::filesystem::exists(WithSuffix(aside, "-wal"), code)) {
            return aside;
        }
    }
}

// Renames the damaged file, and the WAL and index files beside it, to the first free
// "settings.db.damaged-N".
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& aside,
               std::string& error) {
    std::error_code code;
    aside = FreeAsideName(path);
    // The suffix goes after the new name, giving "settings.db.damaged-1-wal", so the moved
    // database still finds its log. Left under the old name, the log would sit beside the fresh
    // database. A missing side file is skipped, but a main file that cannot be renamed is an
    // error.
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(path, suffix);
        if (!suffix.empty() && !std::filesystem::exists(from, code)) {
            continue;
        }
        std::filesystem::rename(from, WithSuffix(aside, suffix), code);
        if (code) {
            error = "Cannot move the damaged settings file " + from.string() +
                    " aside: " + code.message();
            return false;
        }
    }
    return true;
}

// Copies the settings file and its damaged log to the first free "settings.db.damaged-N"
// (and "-wal"): the pair SQLite can be pointed at to dig out what the recovery drops.
bool CopyAside(const std::filesystem::path& path, std::filesystem::path& aside,
               std::string& error) {
    std::error_code code;
    aside = FreeAsideName(path);
    // The "-shm" index is left out because SQLite rebuilds it from the log. These are copies, not
    // renames, as Open goes on to use the originals.
    for (std::string_view suffix : {"", "-wal"}) {
        std::filesystem::path from = WithSuffix(path, suffix);
        // Only the main file may be absent here; the log is where the damage was just found.
        if (suffix.empty() && !std::filesystem::exists(from, code)) {
            continue;
        }
        std::filesystem::copy_file(from, WithSuffix(aside, suffix), code);
        if (code) {
            error = "Cannot keep a copy of the damaged settings log " +
                    WithSuffix(path, "-wal").string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

}  // namespace

void SqliteSettingsBackend::DatabaseCloser::operator()(sqlite3* db) const {
    // close_v2 accepts null and, if statements were still open, would delay the closing until they
    // are finalized. In the backend the statements are declared after db_, so they are destroyed
    // before it.
    sqlite3_close_v2(db);
}

void SqliteSettingsBackend::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::Open(
    const std::filesystem::path& folder, Log& log, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "Cannot create the data folder " + folder.string() + ": " + code.message();
        return nullptr;
    }
    std::filesystem::path path = folder / fileName;
    // A log left by a killed game is read before SQLite's recovery drops what it cannot use.
    std::filesystem::path walFile = WithSuffix(path, "-wal");
    if (std::optional<std::string> damage = WriteAheadLog::FindDamage(walFile)) {
        std::filesystem::path aside;
        // Without a copy the open is given up, since going on would let recovery drop changes that
        // exist nowhere else.
        if (!CopyAside(path, aside, error)) {
            return nullptr;
        }
        log.Error("The settings log " + walFile.string() + " is damaged (" + *damage +
                  "); kept a copy as " + aside.string() +
                  " and went on with the settings saved before the damage");
    }
    bool damaged = false;
    std::string reason;
    std::unique_ptr<SqliteSettingsBackend> backend = Connect(path, damaged, reason);
    // Only damage leads to a second try. A locked or read-only file is reported and stays in
    // place. The failed Connect has already closed its handle, so the files can be renamed, and
    // the second call finds the path free and creates an empty database.
    if (!backend && damaged) {
        std::filesystem::path aside;
        if (!MoveAside(path, aside, error)) {
            return nullptr;
        }
        log.Error("The settings file " + path.string() + " is damaged (" + reason +
                  "); kept it as " + aside.string() + " and started with empty settings");
        backend = Connect(path, damaged, reason);
    }
    if (!backend) {
        error = "Cannot open the settings file " + path.string() + ": " + reason;
    }
    return backend;
}

SqliteSettingsBackend::SqliteSettingsBackend(Passkey, std::filesystem::path path, Database db)
    : path_(std::move(path)), db_(std::move(db)) {}

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::Connect(
    const std::filesystem::path& path, bool& damaged, std::string& error) {
    damaged = false;
    sqlite3* raw = nullptr;
    int resultCode =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the result is checked, because SQLite usually hands out a handle even when
    // opening fails. That handle must be closed and holds the error text.
    Database db(raw);
    auto fail = [&](int failedCode) -> std::unique_ptr<SqliteSettingsBackend> {
        damaged = IsDamage(failedCode);
        // The handle is null only when SQLite could not allocate it; the generic text for the code
        // then serves instead.
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(failedCode);
        return nullptr;
    };
    if (resultCode != SQLITE_OK) {
        return fail(resultCode);
    }
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);

    // A file of another program is kept aside like a damaged one, before anything here
    // changes a byte of it.
    std::optional<std::string> foreign = ForeignTable(db.get(), resultCode);
    if (resultCode != SQLITE_OK) {
        return fail(resultCode);
    }
    if (foreign) {
        damaged = true;
        error = *foreign;
        return nullptr;
    }

    std::string journalMode;
    resultCode = QueryText(db.get(), "PRAGMA journal_mode=WAL", journalMode);
    if (resultCode != SQLITE_OK) {
        return fail(resultCode);
    }
    // SQLite may open a write-protected file read-only although read-write was asked for, so
    // success at opening does not prove that it can be written. `damaged` stays false, which keeps
    // Open from renaming the file.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    if (journalMode != "wal") {
        error = "cannot use WAL journaling (the journal mode stayed " + journalMode + ")";
        return nullptr;
    }
    resultCode = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) {
        return fail(resultCode);
    }
    std::string check;
    resultCode = QueryText(db.get(), "PRAGMA quick_check", check);
    if (resultCode != SQLITE_OK) {
        return fail(resultCode);
    }
    // A sound database gives the single row "ok"; otherwise the first row describes a problem and
    // becomes the reason.
    if (check != "ok") {
        damaged = true;
        error = check;
        return nullptr;
    }
    // An existing table has passed ForeignTable by now, so IF NOT EXISTS can only skip one with
    // the expected columns. `value` has no declared type, so SQLite stores an integer, real or
    // text just as it was bound.
    resultCode = sqlite3_exec(db.get(),
                              "CREATE TABLE IF NOT EXISTS settings ("
                              "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                              nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) {
        return fail(resultCode);
    }

    auto backend = std::make_unique<SqliteSettingsBackend>(Passkey{}, path, std::move(db));
    // Compiling needs the table to exist, so this comes after its creation.
    if (!backend->Prepare()) {
        error = sqlite3_errmsg(backend->db_.get());
        return nullptr;
    }
    return backend;
}

bool SqliteSettingsBackend::Prepare() {
    // Pairs each member with its SQL, so one loop compiles them all. BEGIN IMMEDIATE takes the
    // write lock at once: a competing writer is met at the start, where the busy timeout applies,
    // and not halfway through a change.
    struct {
        Statement& statement;
        const char* sql;
    } const statements[] = {
        {begin_, "BEGIN IMMEDIATE"},
        {commit_, "COMMIT"},
        {rollback_, "ROLLBACK"},
        {select_, "SELECT type, value FROM settings WHERE key = ?1"},
        {selectAll_, "SELECT key, type, value FROM settings ORDER BY key"},
        {upsert_, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)"},
        {delete_, "DELETE FROM settings WHERE key = ?1"},
        {deleteAll_, "DELETE FROM settings"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        // The persistent flag tells SQLite that the statement will be kept for a long time and
        // reused.
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            return false;
        }
        statement.reset(raw);
    }
    return true;
}

// A key that is not stored is no failure: the result is true and `value` stays empty. False means
// that SQLite failed or the row has an unknown type, with the reason in lastError_.
bool SqliteSettingsBackend::Read(std::string_view key, std::optional<SettingsValue>& value) {
    sqlite3_stmt& select = *select_;
    value.reset();
    bool ok = true;
    int resultCode = BindText(select, 1, key);
    if (resultCode == SQLITE_OK) {
        resultCode = sqlite3_step(&select);
    }
    if (resultCode == SQLITE_ROW) {
        value = ColumnValue(select, 0, key);
        ok = value.has_value();
    } else if (resultCode != SQLITE_DONE) {
        ok = Fail(sqlite3_errmsg(db_.get()));
    }
    // Resetting ends the read. A select left open would hold on to its old snapshot and keep the
    // log from being fully checkpointed.
    sqlite3_reset(&select);
    sqlite3_clear_bindings(&select);
    return ok;
}

bool SqliteSettingsBackend::ReadAll(SettingsEntries& entries) {
    sqlite3_stmt& select = *selectAll_;
    entries.clear();
    bool ok = true;
    int resultCode = SQLITE_ROW;
    // `ok` is tested first, so an unreadable row ends the loop without another step. resultCode is
    // then still SQLITE_ROW, and the check after the loop needs `ok` too, or it would replace
    // ColumnValue's message.
    while (ok && (resultCode = sqlite3_step(&select)) == SQLITE_ROW) {
        // The key is copied because the view from ColumnText does not outlast the next step.
        std::string key(ColumnText(select, 0));
        std::optional<SettingsValue> value = ColumnValue(select, 1, key);
        ok = value.has_value();
        if (ok) {
            entries.emplace_back(std::move(key), std::move(*value));
        }
    }
    if (ok && resultCode != SQLITE_DONE) {
        ok = Fail(sqlite3_errmsg(db_.get()));
    }
    sqlite3_reset(&select);
    // A failure partway gives back no entries at all, so a caller cannot take a partial list for
    // the whole.
    if (!ok) {
        entries.clear();
    }
    return ok;
}

// The value is read from the column after the type: Read passes 0 and takes the value from 1,
// while ReadAll, whose rows begin with the key, passes 1 and takes it from 2.
std::optional<SettingsValue> SqliteSettingsBackend::ColumnValue(sqlite3_stmt& statement, int column,
                                                                std::string_view key) {
    std::string_view type = ColumnText(statement, column);
    if (type == typeInt) {
        return SettingsValue(sqlite3_column_int(&statement, column + 1));
    }
    if (type == typeFloat) {
        return SettingsValue(static_cast<float>(sqlite3_column_double(&statement, column + 1)));
    }
    if (type == typeString) {
        return SettingsValue(std::string(ColumnText(statement, column + 1)));
    }
    Fail("setting '" + std::string(key) + "' has the unknown type '" + std::string(type) + "'");
    return std::nullopt;
}

// The statement is only bound here, not run. Text parameters point into `key` and `value`, so both
// must live until the caller has stepped the upsert.
int SqliteSettingsBackend::BindUpsert(std::string_view key, const SettingsValue& value) {
    sqlite3_stmt& upsert = *upsert_;
    int resultCode = BindText(upsert, 1, key);
    if (resultCode == SQLITE_OK) {
        if (const int* number = std::get_if<int>(&value)) {
            resultCode = BindText(upsert, 2, typeInt);
            if (resultCode == SQLITE_OK) {
                resultCode = sqlite3_bind_int(&upsert, 3, *number);
            }
        } else if (const float* real = std::get_if<float>(&value)) {
            resultCode = BindText(upsert, 2, typeFloat);
            if (resultCode == SQLITE_OK) {
                // Each float fits a double exactly, so the cast back in ColumnValue returns the
                // same number.
                resultCode = sqlite3_bind_double(&upsert, 3, static_cast<double>(*real));
            }
        } else {
            resultCode = BindText(upsert, 2, typeString);
            if (resultCode == SQLITE_OK) {
                resultCode = BindText(upsert, 3, std::get<std::string>(value));
            }
        }
    }
    if (resultCode != SQLITE_OK) {
        sqlite3_clear_bindings(&upsert);
        // The text comes from the code itself and not from the connection, whose last message may
        // belong to another call.
        Fail(sqlite3_errstr(resultCode));
    }
    return resultCode;
}

bool SqliteSettingsBackend::Write(std::string_view key, const SettingsValue& value) {
    if (BindUpsert(key, value) != SQLITE_OK) {
        return false;
    }
    return Change(*upsert_);
}

// All entries are stored or none: if the third of three fails, the first two are rolled back. With
// a repeated key the later entry replaces the earlier one. An empty span commits an empty
// transaction and returns true.
bool SqliteSettingsBackend::WriteAll(std::span<const SettingsEntry> entries) {
    if (!Step(*begin_)) {
        Rollback();
        return false;
    }
    for (const SettingsEntry& entry : entries) {
        if (BindUpsert(entry.key, entry.value) != SQLITE_OK) {
            Rollback();
            return false;
        }
        bool stored = Step(*upsert_);
        // Cleared whether or not the step worked, so the statement keeps no pointers into the
        // entry.
        sqlite3_clear_bindings(upsert_.get());
        if (!stored) {
            Rollback();
            return false;
        }
    }
    if (!Step(*commit_)) {
        Rollback();
        return false;
    }
    return true;
}

bool SqliteSettingsBackend::Delete(std::string_view key) {
    sqlite3_stmt& remove = *delete_;
    int resultCode = BindText(remove, 1, key);
    if (resultCode != SQLITE_OK) {
        sqlite3_clear_bindings(&remove);
        return Fail(sqlite3_errstr(resultCode));
    }
    // Deleting a key that is not stored also succeeds, as a DELETE that matches no row still ends
    // in SQLITE_DONE.
    return Change(remove);
}

bool SqliteSettingsBackend::DeleteAll() {
    return Change(*deleteAll_);
}

bool SqliteSettingsBackend::Change(sqlite3_stmt& change) {
    // The chain stops at the first failing step, so COMMIT is never tried after a failed change,
    // and lastError_ names the step that failed.
    bool ok = Step(*begin_) && Step(change) && Step(*commit_);
    sqlite3_clear_bindings(&change);
    if (!ok) {
        Rollback();
    }
    return ok;
}

// Meant for statements that return no rows; a row would count as a failure. The message is fetched
// before the reset, while it still belongs to this step.
bool SqliteSettingsBackend::Step(sqlite3_stmt& statement) {
    int resultCode = sqlite3_step(&statement);
    if (resultCode != SQLITE_DONE) {
        Fail(sqlite3_errmsg(db_.get()));
    }
    sqlite3_reset(&statement);
    return resultCode == SQLITE_DONE;
}

void SqliteSettingsBackend::Rollback() {
    // Autocommit is off, and the value 0, only inside a transaction. After a failed BEGIN, or an
    // error on which SQLite has rolled back by itself, there is nothing to undo. The result is not
    // recorded, so lastError_ keeps the original cause.
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
}

// Returns false in each case, so a caller can record the reason and fail in one statement.
bool SqliteSettingsBackend::Fail(std::string_view reason) {
    lastError_ = path_.string() + ": ";
    lastError_ += reason;
    return false;
}

}  // namespace engine
