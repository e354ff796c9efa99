#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Texts and integers by key, kept between runs. Changes show at once and reach the disk, all or none, at `Flush`.
class Preferences {
public:
    /// The player's store, and the one that the platform's plug-ins share with the game.
    static Preferences& Main();
    static Preferences& Shared();

    /// In memory only, until it is opened.
    Preferences();
    ~Preferences();

    /// Loads the file and holds it against other processes. A damaged file is set aside under another name. Throws when
    /// another copy of the game has it. A file that cannot be written is reported, and play goes on from what it holds,
    /// in memory.
    void Open(const std::filesystem::path& file);

    bool Has(const std::string& key) const { return values.contains(key); }
    /// The fallback also stands in for a value of the other kind.
    std::string GetText(const std::string& key, const std::string& fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetText(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void Delete(const std::string& key);
    void DeleteAll();
    std::size_t KeyCount() const { return values.size(); }
    std::vector<std::string> Keys() const;

    /// Cheap. A failure is logged, leaves the file as it was, and is tried again at the next flush.
    bool Flush();

private:
    class Database;
    using Value = std::variant<int, std::string>;

    void Set(const std::string& key, Value value);
    /// Shows what a store that cannot be opened for writing holds, so that play goes on from there.
    void PeekAt(const std::filesystem::path& file);

    std::map<std::string, Value> values;
    std::set<std::string> changed;
    std::unique_ptr<Database> database;
    bool failureReported = false;
};

}  // namespace engine
