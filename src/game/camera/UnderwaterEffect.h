#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

/// Turns the view into murky water while the camera is below the surface that the hero's sensor reports.
class UnderwaterEffect : public engine::Component {
public:
    engine::Color FogColor;
    float FogStartDistance = 20;  ///< Metres at which the fog is full; it begins at a quarter of that.

    static engine::Ref<UnderwaterEffect> Instance();

    /// The height of the water's surface.
    void SetDepth(float value) { depth = value; }
    void EnableEffect();
    void DisableEffect();

    void OnCreate() override;
    void OnFrame() override;

private:
    static constexpr float NoWater = -1000;

    engine::Color noramalColor;
    float depth = NoWater;
    bool effectEnabled = false;
};

}  // namespace game
