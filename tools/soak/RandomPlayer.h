#pragma once

#include <optional>
#include <vector>

#include "engine/math/Random.h"
#include "engine/platform/Devices.h"
#include "engine/scene/Node.h"

namespace game {
class DrivableVehicle;
}

namespace soak {

/// The buttons that a finger could press now.
std::vector<engine::Ref<engine::Node>> ReachableButtons();
/// Whether a panel lies over the controls of a hero on foot, such as one that the game put up by itself.
bool PanelCoversTheControls();

/// Mashes keys and taps buttons. Now and then it is handed an item or put somewhere else, so that it gets to
/// everything.
class RandomPlayer {
public:
    RandomPlayer(std::uint64_t seed, bool travels) : dice(seed), travels(travels) {}

    /// Call it before each frame.
    void Act();

private:
    void LetGo();
    void TapAButton();
    void CloseThePanel();
    void HoldSomeKeys();
    void LookAround(engine::Vec2 counts);
    void TryADoor();
    void TakeAGift();
    void Travel();
    void TakeACar();
    void GetIn();
    void Drive();
    void TapControl(std::string_view name);

    engine::RandomStream dice;
    bool travels;
    int framesLeft = 0;
    std::vector<engine::Key> held;
    bool fingerDown = false;
    bool justArrived = false;
    engine::Ref<game::DrivableVehicle> car;  ///< The one it is getting into.
    int triesLeft = 0;
    int drivingActs = 0;    ///< Acts left before it gets out again.
    engine::Vec2 glance{};  ///< Mouse counts in each frame.
};

}  // namespace soak
