#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class ControlableObjectRespawner;

/// Switches the respawn points below it on only while the viewer is near, rather than with their whole sector, so
/// that people standing about and parked cars live only where somebody may meet them. Far off, a point's object
/// goes back to its pool where the camera does not see it, and only while nothing has stirred it: a person still
/// standing there quietly, a car still parked with nobody in it. Those points wait switched off until then.
class NearbyRespawners : public engine::Component {
public:
    float WakeRange = 80;    ///< Metres from the viewer, along the ground.
    float SleepRange = 110;  ///< Farther than this it goes back; between the two, it stays as it is.

    void OnStart() override;
    void OnStep() override {
        slowUpdate.ProceedOnFixedUpdate([this] { Check(); });
    }

private:
    void Check();

    std::vector<engine::Ref<ControlableObjectRespawner>> points;
    SlowUpdateProc slowUpdate{0.5f};
};

}  // namespace game
