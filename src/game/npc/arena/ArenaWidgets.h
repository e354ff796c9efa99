#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// The menu's slider, on the same node, for the number of rivals.
class StartQuantityEnemiesSlider : public engine::Component {
public:
    /// Shows the stored number, if the menu is there.
    static void Refresh();
    /// The slider calls it when it is moved.
    void ChangeQuantity(float quantity);

    void OnCreate() override;
};

/// Writes the rivals left and the hero's kills into the text on its node.
class AliveCounter : public engine::Component {
public:
    std::string text = "Alive ";

    static engine::Ref<AliveCounter> Instance();

    void ChangeAliveCount(int curCount);
    void ChangePlayerKillsCount(int curCount);

    void OnCreate() override;

private:
    void Show() const;

    int alive = 0;
    int kills = 0;
};

/// Counts down on its node's text to the moment the drop ship passes over the middle of the zone's first circle. From
/// the hold a player sees only roofs and the ship's tail, and the map shows too little to judge where halfway is.
class MiddleCountdown : public engine::Component {
public:
    std::string Coming = "Over the zone's middle in {} s";
    std::string Now = "Over the zone's middle: jump now!";
    std::string Past = "Past the zone's middle";

    void OnFrame() override;
};

}  // namespace game
