/*
 * Translates weapon and body slots to the string keys of the loadout record and back, and repairs
 * such a record. SkinKeys serves both skin lookups and EmptySkin, so a new body slot has to be
 * entered there. Renaming a key makes Repair drop ids that were stored under the old one.
 */
#include "game/shop/equipment/Loadout.h"

#include <charconv>

using namespace engine;

namespace game {

namespace {

constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";

/// In the order of a new record.
constexpr std::pair<SkinSlot, std::string_view> SkinKeys[] = {
    {SkinSlot::Head, "HeadID"},
    {SkinSlot::Face, "FaceID"},
    {SkinSlot::Body, "BodyID"},
    {SkinSlot::Arms, "ArmsID"},
    {SkinSlot::Forearms, "ForearmsID"},
    {SkinSlot::Hands, "HandsID"},
    {SkinSlot::Thighs, "UpperLegsID"},
    {SkinSlot::Shins, "LowerLegsID"},
    {SkinSlot::Foots, "FootsID"},
    {SkinSlot::Hat, "HatID"},
    {SkinSlot::Glass, "GlassID"},
    {SkinSlot::Mask, "MaskID"},
    {SkinSlot::LeftBracelet, "LeftBraceletID"},
    {SkinSlot::RightBracelet, "RightBraceletID"},
    {SkinSlot::LeftHuckle, "LeftHuckleID"},
    {SkinSlot::RightHuckle, "RightHuckleID"},
    {SkinSlot::LeftPalm, "LeftPalmID"},
    {SkinSlot::RightPalm, "RightPalmID"},
    {SkinSlot::LeftToe, "LeftToeID"},
    {SkinSlot::RightToe, "RightToeID"},
    {SkinSlot::ExternalBody, "ExternalBodyID"},
    {SkinSlot::ExternalForearms, "ExternalForearmsID"},
    {SkinSlot::ExternalFoots, "ExternalFootsID"},
    {SkinSlot::Hair, "HairID"},
    {SkinSlot::Chest, "ChestID"},
    {SkinSlot::PistolHolster, "PistolHolsterID"},
    {SkinSlot::RightBackHolster, "RightBackHolsterID"},
    {SkinSlot::LeftBackHolster, "LeftBackHolsterID"},
};

}  // namespace

std::string Loadout::KeyFromWeaponSlot(int slot) { return fmt::format("{}{}", WeaponsKeyPrefix, slot); }

// "WeaponSlot3" gives 3, while "WeaponSlot", "WeaponSlot-1" and a number too large for an int give
// nothing.
std::optional<int> Loadout::WeaponSlotFromKey(std::string_view key) {
    if (!key.starts_with(WeaponsKeyPrefix)) return std::nullopt;
    int slot = 0;
    const auto [end, error] = std::from_chars(key.begin() + WeaponsKeyPrefix.size(), key.end(), slot);
    // Parsing stops at the first character that is no digit without reporting an error, so the end
    // is checked too; this rejects "WeaponSlot3x".
    if (error != std::errc() || end != key.end() || slot < 0) return std::nullopt;
    return slot;
}

// Throws for a slot without a table entry, and so do IdIn and SetIdIn.
std::string Loadout::KeyFromSkinSlot(SkinSlot slot) {
    for (const auto& [candidate, key] : SkinKeys) {
        if (candidate == slot) return std::string(key);
    }
    throw Error("No such body slot");
}

std::optional<SkinSlot> Loadout::SkinSlotFromKey(std::string_view key) {
    for (const auto& [slot, candidate] : SkinKeys) {
        if (candidate == key) return slot;
    }
    return std::nullopt;
}

Loadout::Slots Loadout::EmptySkin() {
    Slots skin;
    for (const auto& [slot, key] : SkinKeys) skin.Add(std::string(key), 0);
    return skin;
}

// A missing key reads as an empty slot.
int Loadout::IdIn(SkinSlot slot) const {
    const int* id = Skin.Find(KeyFromSkinSlot(slot));
    return id ? *id : 0;
}

// Includes the zeros of empty slots, but not the superpowers.
std::vector<int> Loadout::AllValues() const {
    std::vector<int> values;
    for (const auto& [key, id] : Skin) values.push_back(id);
    for (const auto& [key, id] : Weapons) values.push_back(id);
    return values;
}

void Loadout::Repair() {
    // Starts from a full set of zeros and copies known keys into it, so unknown keys vanish and
    // missing ones become 0.
    for (const auto& [key, id] : std::exchange(Skin, EmptySkin())) {
        if (int* entry = Skin.Find(key)) *entry = id;
    }
    for (const auto& [key, id] : std::exchange(Weapons, {})) {
        // The key is built anew from its number, which turns "WeaponSlot03" into "WeaponSlot3".
        if (const auto slot = WeaponSlotFromKey(key)) Weapons[KeyFromWeaponSlot(*slot)] = id;
    }
    // Short rows are padded with 0 and long ones cut: {7, 9} becomes {7, 9, 0}.
    ActiveSuperpowers.resize(ActiveSlotCount);
    PasiveSuperpowers.resize(PassiveSlotCount);
}

}  // namespace game
