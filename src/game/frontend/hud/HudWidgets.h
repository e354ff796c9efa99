#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/player/stats/UpgradeManager.h"

namespace game {

/// Shows a button whenever the hero could top up its gun.
class ReloadButton : public engine::Component {
public:
    engine::Ref<engine::Node> Button;

    void Reload();

    void OnFrame() override;
};

/// Shows the aim button only while the hero holds something he can aim: bare hands and blades cannot. Neither can he
/// aim while his hands hold a wall or a rope.
class AimButton : public engine::Component {
public:
    engine::Ref<engine::Node> Button;

    void OnFrame() override;
};

/// Hides the fire control while the hero's hands hold a wall or a rope, where no weapon of his strikes or fires.
class FireButton : public engine::Component {
public:
    engine::Ref<engine::Node> Button;

    void OnFrame() override;

private:
    bool hidden = false;  ///< By this, rather than by whatever else hides the control.
};

/// Shows a display only while one of its gauges holds anything: empty, it would tell nothing, or be taken for another.
class ShownWhileFilled : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Slider>> Gauges;
    engine::Ref<engine::Node> Display;  ///< A child, which this shows and hides.

    void OnFrame() override;
};

/// Shows a caption while the hero clings to a wall, which tells how to let go: he takes hold on his own when he runs
/// into one, and nothing else on the screen says that a jump leaves it.
class ShownWhileClimbing : public engine::Component {
public:
    engine::Ref<engine::Node> Display;  ///< A child, which this shows and hides.

    void OnFrame() override;
};

/// Shows a caption beside the way out while the hero's vehicle burns: its engine has died, and soon it blows up with
/// him inside, which nothing else on the screen warns of.
class ShownWhileBurning : public engine::Component {
public:
    engine::Ref<engine::Node> Display;  ///< A child, which this shows and hides.

    void OnFrame() override;
};

/// The weapon choice on its node, which pauses play.
class ChooseWeaponPanel : public engine::Component {
public:
    /// Not in a vehicle.
    void OpenPanel();
    void ClosePanel();
};

/// Turns the sky slowly.
class SkyboxRotate : public engine::Component {
public:
    void OnStep() override;
};

/// On the interface's root: the upgrade screen's panels, for when the hero is switched.
class UISetUpHelper : public engine::Component {
public:
    std::vector<UpgradePanel> Panels;
};

/// Holds the template that shows a space check while developing.
class VisualiseCheckBox : public engine::Component {
public:
    engine::Ref<engine::Node> Prefab;

    static engine::Ref<VisualiseCheckBox> Instance();
};

}  // namespace game
