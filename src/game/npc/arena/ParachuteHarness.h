#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Sits on the open parachute. The fall under the canopy is as fast as a run, and a cape left to the rush of air would
/// stand up over the wearer's head for the whole way down; the harness holds it hanging down his back until the
/// parachute goes.
class ParachuteHarness : public engine::Component {
public:
    engine::Ref<engine::Cape> Cape;

    /// After whatever wakes the cape as its wearer appears.
    int CallOrder() const override { return 10; }
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
};

}  // namespace game
