#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class GameItemPowerUp;

/// One running power-up on the display, with the time that it has left.
class PowerUpTimeStatusItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> ShowedImage;
    engine::Ref<engine::ui::Image> Filler;  ///< Optional, like the text. It rises as the time runs out.
    engine::Ref<engine::ui::Text> TimerText;
    bool ShowDescriptionOnClick = false;

    void Init(engine::Ref<GameItemPowerUp> powerUp);
    void ShowDescription();

    void OnFrame() override;

private:
    void Redraw();
    int WholeSecondsLeft() const;

    engine::Ref<GameItemPowerUp> currentPowerUp;
    float remainingTime = 0;  ///< Counted here too, since the power-up's own count goes in steps.
};

/// The strip of running power-ups. Its node has the background image.
class PowerUpTimeStatusPanel : public engine::Component {
public:
    engine::Ref<engine::Node> ContentContainer;
    engine::Ref<engine::Node> StatusItemPrefab;  ///< A template with a `PowerUpTimeStatusItem`.
    engine::Ref<engine::ui::AspectFitter> RatioFitter;
    engine::Ref<engine::ui::GridLayout> GridLayoutGroup;
    float AdditionalAspectRatio = 0.5f;  ///< The strip's margins, in item widths.
    int MaxShowedItemsCount = 0;         ///< 0 for no limit.
    int MinRemainingDurationToShow = 0;  ///< Seconds left from which a power-up is listed; 0 for always.

    void OnEnable() override { CheckActualPowerUps(); }
    void OnStep() override;

private:
    void CheckActualPowerUps();
    void FillContent();

    engine::OrderedMap<engine::Ref<GameItemPowerUp>, engine::Ref<engine::Node>> powerUpToStatus;
    SlowUpdateProc check{2};
};

}  // namespace game
