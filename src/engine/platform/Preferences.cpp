/*
 * Serves keys and values from memory and mirrors them to an SQLite table. Open takes the lock and
 * loads the whole table into a map; when loading fails, it turns to a read-only look at the file.
 * Gets and sets then touch just the map, while Set and Delete note the changed keys. Flush hands
 * the notes and the map to the database, which writes those keys in one transaction, and drops the
 * notes once that has succeeded.
 */
#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Stores {
    Preferences Main;
    Preferences Shared;
};

struct DatabaseError : Error {
    int Code;

    explicit DatabaseError(int code) : Error(sqlite3_errstr(code)), Code(code) {}

    // The general SQLITE_ERROR counts as damage too: SQLite returns it when a statement does not
    // fit the tables, such as a preferences table without a value column. Other codes, such as a
    // full disk, leave the file where it is.
    bool MeansDamage() const { return Code == SQLITE_CORRUPT || Code == SQLITE_NOTADB || Code == SQLITE_ERROR; }
};

// Row and done are results of a step, not failures, so they pass through and ReadAll can loop on
// them.
int Check(int code) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) throw DatabaseError(code);
    return code;
}

/// Keeps other copies of the game off a file. The system lets go of it however the process ends.
class FileLock {
public:
    explicit FileLock(const fs::path& file)
        : descriptor(open((file.string() + ".lock").c_str(), O_CREAT | O_RDONLY | O_CLOEXEC, 0600)) {
        // Only a lock that someone else holds is an error. Where the lock file cannot be made, as
        // on a read-only disk, the store opens without one.
        if (descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
        // The destructor does not run for a constructor that throws, so the descriptor is closed
        // here.
        close(descriptor);
        throw Error("Another copy of the game is using the profile in " + file.parent_path().string());
    }
    ~FileLock() {
        if (descriptor >= 0) close(descriptor);
    }
    FileLock(const FileLock&) = delete;

private:
    int descriptor;
};

/// Moves a store and its journal to the first free name of the form "profile.db.damaged-1".
fs::path SetAside(const fs::path& file) {
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    }
    fs::rename(file, aside);
    std::error_code absent;
    // The journal belongs to the old store and must not be left for the new one of the same name.
    // Often there is none, so a failure is ignored.
    fs::rename(file.string() + "-wal", aside + "-wal", absent);
    return aside;
}

}  // namespace

class Preferences::Database {
public:
    explicit Database(const fs::path& file) : lock(file), file(file) {}

    std::map<std::string, Value> Load() {
        try {
            return ConnectAndRead();
        } catch (const DatabaseError& error) {
            if (!error.MeansDamage()) throw;
            // The connection has to let go of the file before it is renamed. The second attempt
            // then finds no file and creates an empty store; if that fails as well, the error goes
            // to Open.
            connection.reset();
            Log::Error("The saved progress is damaged and was set aside as {}", SetAside(file).string());
            return ConnectAndRead();
        }
    }

    void Save(const std::set<std::string>& keys, const std::map<std::string, Value>& values) {
        if (!connection) throw Error("the store could not be opened");
        try {
            Execute("BEGIN");
            for (const std::string& key : keys) {
                const auto found = values.find(key);
                // A noted key that is no longer in the map was deleted, which a null value stands
                // for.
                SaveOne(key, found != values.end() ? &found->second : nullptr);
            }
            Execute("COMMIT");
        } catch (const DatabaseError&) {
            // Called directly and not through Execute: SQLite may have rolled back by itself, and
            // an exception from here would hide the first error.
            sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    void Disconnect() { connection.reset(); }

    /// What the file holds, read without writing a byte, for a disk that takes no writes. A journal left by a killed
    /// run is not seen here, but stays in place for a run that can write.
    std::map<std::string, Value> Peek() {
        std::string address = "file:";
        // These characters have a meaning in a file address, so "a#1.db" becomes "a%231.db".
        for (const char c : file.string())
            address += c == '%' || c == '?' || c == '#' ? fmt::format("%{:02X}", int(c)) : std::string(1, c);
        address += "?immutable=1";
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(address.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        connection.reset(opened);
        Check(result);
        std::map<std::string, Value> values = ReadAll();
        connection.reset();
        return values;
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    std::map<std::string, Value> ConnectAndRead() {
        sqlite3* opened = nullptr;
        const int result = sqlite3_open(file.c_str(), &opened);
        // SQLite usually hands out a connection even when opening fails, and it must be closed. So
        // it gets its owner before the result is checked.
        connection.reset(opened);
        Check(result);
        // Exclusive mode needs no shared-memory file, so the store can still be read on a full disk.
        Execute(
            "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        return ReadAll();
    }

    std::map<std::string, Value> ReadAll() {
        std::map<std::string, Value> values;
        const Statement rows = Prepare("SELECT key, value FROM preferences");
        const auto text = [&](int column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), column));
            // The length comes from SQLite, so a text with a zero byte inside is read whole. A
            // null column reads as an empty text.
            return bytes ? std::string(bytes, sqlite3_column_bytes(rows.get(), column)) : std::string();
        };
        while (Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
            const bool isInteger = sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER;
            // The value column has no declared type, so SQLite keeps integers and texts as they
            // were bound, and the stored type tells them apart.
            values[text(0)] = isInteger ? Value(sqlite3_column_int(rows.get(), 1)) : Value(text(1));
        }
        return values;
    }

    /// No value deletes the key.
    void SaveOne(const std::string& key, const Value* value) {
        const Statement statement =
            Prepare(value ? "REPLACE INTO preferences VALUES (?, ?)" : "DELETE FROM preferences WHERE key = ?");
        const auto bindText = [&](int place, const std::string& text) {
            // SQLITE_STATIC makes no copy. The key and the value belong to the caller and outlive
            // the statement.
            Check(sqlite3_bind_text64(statement.get(), place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
        };
        bindText(1, key);
        // get_if gives null for a null variant, so a deletion binds the key alone.
        if (const auto* text = std::get_if<std::string>(value)) bindText(2, *text);
        if (const auto* number = std::get_if<int>(value)) Check(sqlite3_bind_int(statement.get(), 2, *number));
        Check(sqlite3_step(statement.get()));
    }

    void Execute(const char* sql) { Check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
        // The statement is finalised as its user returns or throws. sqlite3_close refuses to close
        // a connection that still has one.
        return {statement, &sqlite3_finalize};
    }

    // Declared first and so destroyed last: the connection is closed before another process can
    // take the file.
    FileLock lock;
    fs::path file;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection{nullptr, &sqlite3_close};
};

Preferences& Preferences::Main() { return ProcessState<Stores>().Main; }
Preferences& Preferences::Shared() { return ProcessState<Stores>().Shared; }

Preferences::Preferences() = default;
Preferences::~Preferences() = default;

void Preferences::Open(const fs::path& file) {
    std::error_code reportedBelow;
    fs::create_directories(file.parent_path(), reportedBelow);
    // The lock is taken here, outside the try, so that a second copy of the game reaches the
    // caller as an exception and not as a store without saving.
    database = std::make_unique<Database>(file);
    changed.clear();
    try {
        values = database->Load();
    } catch (const std::exception& error) {
        // Writing defaults over what could not be read would lose it.
        database->Disconnect();
        // The disconnected database makes later saves throw. Marking the failure as reported keeps
        // Flush from logging it again.
        failureReported = true;
        Log::Error("Cannot open {}, so progress will not be saved: {}", file.string(), error.what());
        PeekAt(file);
    }
}

void Preferences::PeekAt(const fs::path& file) {
    std::error_code absent;
    if (!fs::exists(file, absent)) return;
    try {
        values = database->Peek();
    } catch (const std::exception& error) {
        Log::Warning("Cannot read {} either: {}", file.string(), error.what());
    }
}

std::string Preferences::GetText(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    const auto* text = found != values.end() ? std::get_if<std::string>(&found->second) : nullptr;
    return text ? *text : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto found = values.find(key);
    const int* number = found != values.end() ? std::get_if<int>(&found->second) : nullptr;
    return number ? *number : fallback;
}

void Preferences::SetText(const std::string& key, std::string value) { Set(key, std::move(value)); }
void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

void Preferences::Set(const std::string& key, Value value) {
    const auto found = values.find(key);
    // Writing the same value again costs no disk access. The kind counts: the integer 5 over the
    // text "5" is a change.
    if (found != values.end() && found->second == value) return;
    values.insert_or_assign(key, std::move(value));
    changed.insert(key);
}

void Preferences::Delete(const std::string& key) {
    // A key that was set and deleted between two flushes is still noted; its DELETE then matches
    // no row.
    if (values.erase(key) > 0) changed.insert(key);
}

void Preferences::DeleteAll() {
    // Keys returns a copy, so erasing from the map does not disturb the loop.
    for (const std::string& key : Keys()) Delete(key);
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

bool Preferences::Flush() {
    if (changed.empty()) return true;
    try {
        // A store that was never opened has nowhere to write, so its notes are dropped and the
        // flush succeeds.
        if (database) database->Save(changed, values);
    } catch (const Error& error) {
        // Logs the first of a row of failures only; a later success arms the message again. The
        // noted keys stay for the next attempt.
        if (!std::exchange(failureReported, true)) Log::Error("Cannot save progress: {}", error.what());
        return false;
    }
    changed.clear();
    failureReported = false;
    return true;
}

}  // namespace engine
