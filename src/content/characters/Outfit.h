#pragma once

#include <optional>
#include <string>

#include "content/kit/Palette.h"
#include "engine/Forward.h"
#include "game/shop/equipment/SkinSlot.h"

namespace content {

enum class HairStyle { Bald, Short, Quiff, Long, Bun, Mohawk };
enum class Headgear { None, Cap, PeakedCap, Helmet, Brimmed, Bandana };
enum class Eyewear { None, Shades, Mask };
enum class Cut { Long, Short, Bare };

/// What a person looks like.
struct Outfit {
    std::string Name;  ///< Meshes and templates are shared by it.
    float Bulk = 1;    ///< Scales the body's girth, from about 0.9 to 1.3.
    bool Female = false;
    engine::Color Skin = palette::FairSkin;
    engine::Color Hair = palette::BrownHair;
    HairStyle Style = HairStyle::Short;
    bool Beard = false;
    engine::Color Top = palette::White;
    Cut Sleeves = Cut::Long;
    engine::Color Bottom = palette::Denim;
    Cut Legs = Cut::Long;  ///< `Bare` is a skirt.
    engine::Color Shoes = palette::Charcoal;
    bool Boots = false;
    engine::Color Trim = palette::Leather;  ///< Belt and emblem.
    bool Emblem = false;
    std::optional<engine::Color> Gloves{};
    std::optional<engine::Color> Vest{};
    Headgear Hat = Headgear::None;
    engine::Color HatColor = palette::Navy;
    Eyewear Eyes = Eyewear::None;
    bool Robot = false;  ///< Plates in place of a body: `Top` on the armour and `Trim` for its lights.
};

// The meshes are skinned to the rig, and take `SharedMaterials`.

/// The whole person in one piece.
engine::MeshPtr OutfitMesh(const Outfit& outfit);
/// The same with its small details melted away, for seeing from afar.
engine::MeshPtr FarOutfitMesh(const Outfit& outfit);
/// One mesh slot's part of it; empty where it has nothing.
engine::MeshPtr SlotMesh(const Outfit& outfit, game::SkinSlot slot);
/// Those of a run of slots, in one piece.
engine::MeshPtr SlotsMesh(const Outfit& outfit, game::SkinSlot first, game::SkinSlot last);

const Outfit& HeroOutfit();
const Outfit& RobotOutfit();

}  // namespace content
