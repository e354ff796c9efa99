#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

class MenuPanelManager;
class MetroMarkForMiniMap;

/// The screen on which the player picks a station from the full map. It sits on that panel, and pauses the game.
class MetroPanel : public engine::Component {
public:
    /// How the destination's mark pulses.
    struct AnimationSetup {
        float Scale = 2;
        engine::Color StartColor = engine::colors::Green;
        engine::Color EndColor = engine::colors::White;
        float timePerFrame = 2;  ///< The period, in fifties of frames.
    };

    engine::Ref<engine::Animator> MetroPaneleAnimator;
    engine::Ref<MenuPanelManager> MenuManager;
    engine::SpritePtr MetroMapSprite;  ///< The stations' icon on this screen.
    float NormalScale = 20;            ///< Their `IconScale`.
    AnimationSetup AnimationSettings;

    static engine::Ref<MetroPanel> Instance();

    /// Unless the hero is dead.
    void Open();
    /// Colours the marks of the current station and the destination.
    void CheckSelected() const;

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void SetPulsing(engine::Ref<MetroMarkForMiniMap> mark);

    engine::Ref<MetroMarkForMiniMap> pulsing;
    float timer = 0;
    bool shown = false;
};

}  // namespace game
