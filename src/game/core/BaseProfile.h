#pragma once

#include "engine/base/Enum.h"
#include "game/core/TarvoSerializier.h"

namespace game {

/// Settings that no reset touches. Each is stored under its name.
enum class SystemSettingsList { QualityLevel, FarClipPlane, SoundVolume, MusicVolume, PerformanceDetected };
ENGINE_ENUM_MEMBERS(SystemSettingsList, QualityLevel, FarClipPlane, SoundVolume, MusicVolume, PerformanceDetected)

/// All that is kept between runs: typed values by key, each written through to the disk at once.
/// A number, bool or text is converted to the scalar type asked for; a record of another type is an error.
class BaseProfile {
public:
    struct NullValueStoredExeption : engine::Error {
        NullValueStoredExeption() : Error("NullValueStoredExeption") {}
    };

    template <class T>
    static void StoreValue(const T& value, const std::string& key) {
        Put(key, TarvoSerializier::JSONSerialize(value));
        Flush();
    }

    /// Where nothing usable is stored, the default is stored and given.
    template <class T>
    static T ResolveValue(const std::string& key, T defaultValue) {
        if (auto stored = Read<T>(key)) return std::move(*stored);
        StoreValue(defaultValue, key);
        return defaultValue;
    }

    /// Where nothing usable is stored, that is logged.
    template <class T>
    static std::optional<T> ResolveValueWitoutDefault(const std::string& key) {
        auto stored = Read<T>(key);
        if (!stored) LogUnreadable(key);
        return stored;
    }

    /// Where nothing usable is stored, it throws.
    template <class T>
    static T GetValue(const std::string& key) {
        if (auto stored = Read<T>(key)) return std::move(*stored);
        throw NullValueStoredExeption();
    }

    /// Whether anything is stored under the key, readable or not.
    static bool HasValue(const std::string& key);
    static void ClearValue(const std::string& key);

    /// Holds back the writes to the disk while it lives, so that a change of several values, such as a purchase,
    /// reaches the disk whole or not at all. They may nest.
    class WriteAtOnce {
    public:
        WriteAtOnce();
        ~WriteAtOnce();
        WriteAtOnce(const WriteAtOnce&) = delete;
        WriteAtOnce& operator=(const WriteAtOnce&) = delete;
    };

    // An array is a count and one key for each element. They reach the disk together.

    template <class T>
    static void StoreArray(const std::vector<T>& values, const std::string& key) {
        int count = 0;
        for (const T& value : values) Put(ElementKey(key, count++), TarvoSerializier::JSONSerialize(value));
        StoreLength(key, count);
    }

    /// An unreadable element reads as zero.
    template <class T>
    static std::vector<T> ResolveArray(const std::string& key) {
        std::vector<T> values;
        for (int index = 0, count = Length(key); index < count; ++index) {
            values.push_back(ResolveValueWitoutDefault<T>(ElementKey(key, index)).value_or(T{}));
        }
        return values;
    }

    template <class T>
    static void StoreLastElementOfArray(const T& value, const std::string& key) {
        const int count = Length(key);
        Put(ElementKey(key, count), TarvoSerializier::JSONSerialize(value));
        StoreLength(key, count + 1);
    }

    static void ClearArray(const std::string& key);

    /// Ends a run: weapons, quests, training, what money bought, the loadout and the standings go.
    static void ClearBaseProfileWithoutSystemSettingsAndXP();
    /// Wipes all progress, and keeps the settings and what gems bought.
    static void ClearBaseProfileWithoutSystemSettingsWhithAchiv();
    /// Empties the whole store.
    static void ClearProfile();

    static float SoundVolume();
    static void SetSoundVolume(float volume);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static bool SkipTraining();
    static void SetSkipTraining(bool skip);

private:
    enum class Shape { Flag, Number, Text, Record };

    template <class T>
    static std::optional<T> Read(const std::string& key) {
        constexpr Shape Wanted = std::is_same_v<T, bool>          ? Shape::Flag
                                 : std::is_arithmetic_v<T>        ? Shape::Number
                                 : std::is_same_v<T, std::string> ? Shape::Text
                                                                  : Shape::Record;
        json::Objects none;
        return TarvoSerializier::Rebuild<T>(Load(key, Wanted, json::TypeName<T>()), none);
    }

    /// The stored tree, with a scalar converted to the wanted shape. Null when nothing usable is stored.
    static Json Load(const std::string& key, Shape wanted, const std::string& typeName);
    static Json Convert(const Json& scalar, Shape wanted);
    static void Put(const std::string& key, std::string text);
    static void Flush();
    static void LogUnreadable(const std::string& key);
    static std::string ElementKey(const std::string& key, int index) { return key + std::to_string(index); }
    static int Length(const std::string& key);
    static void StoreLength(const std::string& key, int count);
};

}  // namespace game
