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

}  // namespace game
