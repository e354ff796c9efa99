#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/world/BehindCue.h"

namespace game {

/// The arrow that bobs over the hero and points at the marked quest's target.
class DirectionArrow : public engine::Component {
public:
    engine::Vec3 Shift{};        ///< Metres from the middle of the hero or his vehicle.
    float AnimSpeed = 0.4f;      ///< Radians of bobbing for each physics step.
    engine::Ref<BehindCue> Cue;  ///< Says when the target lies behind the camera. Optional.
    /// Metres. A wall at the hero's back can push the camera up to him, and the arrow over his head would then fill the
    /// view; aiming brings the view in over his shoulder to about 2.4 m, where the arrow stands in the corner over the
    /// health and stamina bars. Nearer than this, its model hides; the plain view behind him stays further off.
    float NearCamera = 3.0f;

    /// Takes the offset from the origin of the hero or his vehicle to its middle.
    void RefreshShift(engine::Vec3 offset) { aimOffset = offset; }

    void OnStep() override;
    void OnAfterAnimation() override;

private:
    engine::Vec3 aimOffset{};
    float animValue = 0;
};

}  // namespace game
