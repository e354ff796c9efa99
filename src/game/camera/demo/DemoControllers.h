#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "game/camera/CameraModeType.h"

namespace game {

class Player;
class RTSProjector;

/// The window of a camera demonstration, with buttons that switch the mode and play the effects.
class DemoController : public engine::Component {
public:
    engine::Ref<RTSProjector> Marker;  ///< Shown in the modes that have waypoints.

    /// Sets up the mode, its input preset and the cursor. The look-at and debug modes have no setup, and are ignored.
    void SelectMode(CameraModeType mode);
    /// By the caption of its button.
    static void PlayEffect(std::string_view name);

    void OnStart() override { SelectMode(CameraModeType::ThirdPerson); }
    void OnOverlay() override;

protected:
    virtual engine::Ref<engine::Node> Followed() const = 0;
    virtual std::span<const CameraModeType> Modes() const;
    virtual const char* ModesCaption() const { return "Camera modes"; }
    /// The rows below the modes: by default the effects.
    virtual void ShowMoreRows();

private:
    bool showModes = true;
    bool showEffects = false;
};

/// Follows a hero.
class DemoMain : public DemoController {
public:
    engine::Ref<game::Player> Player;

private:
    engine::Ref<engine::Node> Followed() const override;
    std::span<const CameraModeType> Modes() const override;
    const char* ModesCaption() const override { return "Game modes"; }
};

/// Follows a plain object.
class DummyDemo : public DemoController {
public:
    engine::Ref<engine::Node> Player;  ///< When empty, whatever the camera follows already.

private:
    engine::Ref<engine::Node> Followed() const override { return Player; }
};

/// Hands the camera and the input to one of several heroes; the others count as driven from elsewhere.
class MultiplayerDemo : public DemoController {
public:
    engine::Ref<engine::Node> playersParent;

    /// From 0; any other index selects none, and leaves the camera where it is.
    void SelectPlayer(int index);

    void OnStart() override;
    void OnStep() override;

private:
    engine::Ref<engine::Node> Followed() const override { return selected; }
    void ShowMoreRows() override;

    std::vector<engine::Ref<Player>> players;
    engine::Ref<engine::Node> selected;
    bool showPlayers = true;
};

}  // namespace game
