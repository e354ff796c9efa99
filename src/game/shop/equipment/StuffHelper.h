#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/shop/equipment/SkinSlot.h"

namespace game {

class ForceField;
class GameItemClothes;
class MeleeDamageTrigger;

/// The renderers of a body's mesh slots.
struct SlotRenderer {
    engine::Ref<engine::SkinnedRenderer> HeadRenderer, FaceRenderer, BodyRenderer, ArmsRenderer, ForearmsRenderer,
        HandsRenderer, ThighsRenderer, ShinsRenderer, FootsRenderer, ExternalBodyRenderer, ExternalForearmsRenderer,
        ExternalFootsRenderer, HairRenderer;

    /// Empty for an attachment point.
    engine::Ref<engine::SkinnedRenderer> GetRenderer(SkinSlot slot) const;
};

/// The places of a character model that clothes, accessories and powers use. The hero, his ragdoll and the shop's
/// dummy each have one. Every slot's renderer has a node of its own, which is switched to show or hide it.
class StuffHelper : public engine::Component {
public:
    SlotRenderer SlotRenderers;
    std::vector<engine::Ref<GameItemClothes>> DefaultClotheses;  ///< Shown where nothing is worn.
    std::vector<engine::Ref<engine::Node>> ArmorSkinnedMeshRenderers;
    engine::Ref<engine::Node> HatPlaceholder, GlassPlaceholder, MaskPlaceholder, LeftBraceletPlaceholder,
        RightBraceletPlaceholder, LeftHucklePlaceholder, RightHucklePlaceholder, LeftPalmPlaceholder,
        RightPalmPlaceholder, LeftToePlaceholder, RightToePlaceholder, ChestPlaceholder, PistolHolsterPlaceholder,
        RightBackHolsterPlaceholder, LeftBackHolsterPlaceholder;

    engine::Ref<engine::Node> LeftUpperArm, LeftForeArm, RightUpperArm, RightForeArm, Spine, Chest;
    engine::Ref<MeleeDamageTrigger> LeftFistMeleeDamageTrigger;
    std::vector<engine::Ref<engine::TrailRenderer>> TrailRenderers;
    engine::Ref<game::ForceField> ForceField;

    /// Empty for a mesh slot.
    engine::Ref<engine::Node> GetPlaceholder(SkinSlot slot) const;
};

}  // namespace game
