/*
 * Keeps typed values in the platform's preferences as JSON text under prefixed keys. A read parses
 * the text, compares the type name stored in it with the one asked for, and converts scalars
 * between flag, number and text. Writes go to the preferences at once, while the flush to the disk
 * waits as long as a `WriteAtOnce` lives. Arrays and the profile resets are built on these same
 * steps.
 */
#include "game/core/BaseProfile.h"

#include "engine/platform/Preferences.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/npc/FactionsManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/player/stats/StatsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/world/quests/QwestProfile.h"
#include "game/world/training/TrainingManager.h"

using namespace engine;

namespace game {

namespace {
constexpr char SkipTrainingKey[] = "SkipTraining";

// Public methods take the bare key and the prefix is added here alone. Another prefix would make
// all values stored so far unreachable.
std::string StoredKey(const std::string& key) { return "v1_3_" + key; }

/// How many `WriteAtOnce` are alive.
int heldWrites = 0;

/// Null for a text that is not JSON.
Json ParseQuietly(std::string_view text) {
    try {
        return text.empty() ? Json() : Json::Parse(text);
    } catch (const Error&) {
        return {};
    }
}

template <class Enum>
void ClearKeysNamedBy() {
    // `ClearValue` flushes for each member, unless a `WriteAtOnce` of the caller holds that back.
    for (const auto& member : EnumMembers<Enum>) BaseProfile::ClearValue(std::string(member.Name));
}
}  // namespace

void BaseProfile::Put(const std::string& key, std::string text) {
    Preferences::Main().SetText(StoredKey(key), std::move(text));
}

void BaseProfile::Flush() {
    if (heldWrites == 0) Preferences::Main().Flush();
}

BaseProfile::WriteAtOnce::WriteAtOnce() { ++heldWrites; }

BaseProfile::WriteAtOnce::~WriteAtOnce() {
    // The count falls before the call, since `Flush` does nothing until it is zero. With two
    // nested holders only the outer one, going from 1 to 0, writes.
    if (--heldWrites == 0) Flush();
}

bool BaseProfile::HasValue(const std::string& key) { return Preferences::Main().Has(StoredKey(key)); }

void BaseProfile::ClearValue(const std::string& key) {
    Preferences::Main().Delete(StoredKey(key));
    Flush();
}

void BaseProfile::LogUnreadable(const std::string& key) {
    Log::Info("BaseProfile: Error loading value with key = {}", StoredKey(key));
}

Json BaseProfile::Load(const std::string& key, Shape wanted, const std::string& typeName) {
    Json stored = ParseQuietly(Preferences::Main().GetText(StoredKey(key)));
    const std::string* type = json::Reader::TypeOf(stored);
    if (type && *type != typeName) {
        // A type name that is no longer known counts as nothing stored, so the caller falls back
        // on its default. A known record type of the wrong kind throws instead, and a scalar goes
        // on to be converted.
        if (!json::IsKnownType(*type)) return {};
        if (!json::IsScalarType(*type))
            throw Error(fmt::format("The stored {} is a {}, not a {}", key, *type, typeName));
    }
    if (wanted == Shape::Record) return stored;
    return Convert(json::Reader::ContentOf(stored), wanted);
}

Json BaseProfile::Convert(const Json& scalar, Shape wanted) {
    const auto* text = scalar.As<std::string>();
    const auto* flag = scalar.As<bool>();
    if (!text && !flag && !scalar.Number()) return {};
    if (wanted == Shape::Text) return Json(text ? *text : scalar.Print());
    if (text) {
        // Text is read as JSON once more: "1" asked for as a flag parses to the number 1 and gives
        // true. Text that parses to text again gives null, which also keeps the recursion to one
        // level.
        const Json meaning = ParseQuietly(*text);
        return meaning.As<std::string>() ? Json() : Convert(meaning, wanted);
    }
    if (wanted == Shape::Flag) return Json(flag ? *flag : *scalar.Number() != 0);
    if (flag) return Json(std::int64_t{*flag});
    // Integers stay integers, as a large 64-bit value would lose digits in a double.
    const auto* integer = scalar.As<std::int64_t>();
    return integer ? Json(*integer) : Json(*scalar.Number());
}

int BaseProfile::Length(const std::string& key) {
    const int count = ResolveValue(key + "Length", 0);
    // Each element has a key of its own, so a count above the number of keys must be damaged. With
    // 40 keys stored, a count of 5000 reads as 0 and no loop runs through it.
    const bool plausible = count >= 0 && std::cmp_less_equal(count, Preferences::Main().KeyCount());
    return plausible ? count : 0;
}

void BaseProfile::StoreLength(const std::string& key, int count) { StoreValue(count, key + "Length"); }

void BaseProfile::ClearArray(const std::string& key) {
    for (int index = 0, count = Length(key); index < count; ++index) {
        // Deleted without a flush; the one in `StoreLength` takes the deletions and the zero count
        // to the disk together.
        Preferences::Main().Delete(StoredKey(ElementKey(key, index)));
    }
    StoreLength(key, 0);
}

void BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP() {
    ClearKeysNamedBy<WeaponNameList>();
    ClearKeysNamedBy<QwestProfileList>();
    TrainingManager::ClearCompletedTrainingsInfo();
    ShopManager::ClearBI(true);
    PlayerStoreProfile::ClearLoadout();
    FactionsManager::ClearPlayerRelations();
}

void BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv() {
    ClearKeysNamedBy<StatsList>();
    ClearValue(SkipTrainingKey);
    // The smaller reset is part of this one, so whatever is added there is wiped here too.
    ClearBaseProfileWithoutSystemSettingsAndXP();
    PlayerInfoManager::ClearPlayerInfo();
    ClearArray("Collections");
    ClearValue("DifficultyValue");
    StoreValue(true, "HardReset");
}

void BaseProfile::ClearProfile() {
    Preferences::Main().DeleteAll();
    Flush();
}

float BaseProfile::SoundVolume() {
    return static_cast<float>(ResolveValue(EnumName(SystemSettingsList::SoundVolume), 1.0));
}

void BaseProfile::SetSoundVolume(float volume) {
    StoreValue(double{volume}, EnumName(SystemSettingsList::SoundVolume));
}

float BaseProfile::MusicVolume() { return ResolveValue(EnumName(SystemSettingsList::MusicVolume), 1.0f); }

void BaseProfile::SetMusicVolume(float volume) { StoreValue(volume, EnumName(SystemSettingsList::MusicVolume)); }

bool BaseProfile::SkipTraining() { return ResolveValue(SkipTrainingKey, false); }

void BaseProfile::SetSkipTraining(bool skip) { StoreValue(skip, SkipTrainingKey); }

}  // namespace game
