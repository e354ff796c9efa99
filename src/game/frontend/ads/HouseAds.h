#pragma once

#include <string>
#include <vector>

#include "game/core/SlowUpdateProc.h"
#include "game/frontend/AdsManager.h"

namespace game {

/// The game's own full-screen ad, for when the network has none. It and its parent are inactive until it shows.
class OfflineAdsFullscreen : public engine::Component {
public:
    engine::Ref<engine::ui::Canvas> mainCanvas;
    engine::Ref<engine::ui::Canvas> adsFullscreenCanvas;
    engine::Ref<engine::Node> countdown;  ///< Covers the close button until it has run out.
    engine::Ref<engine::ui::Text> countdownText;
    std::string StoreLink;

    void ShowAd(AdsCallback callback);
    void CloseButtonClick();
    /// The picture's action.
    virtual void Click();

    void OnFrame() override;
    void OnDestroy() override { EndPause(); }

private:
    void SwitchFrame();
    void EndPause();

    SlowUpdateProc timer;
    AdsCallback pendingCallback;
    int count = 0;
    bool needPause = false;
};

class ExternalLinkFullscreen : public OfflineAdsFullscreen {
public:
    std::string ExternalLink;

    void Click() override;
};

/// The game's own banner, on the image of its node.
class OfflineAdsBanner : public engine::Component {
public:
    engine::SpritePtr Land;
    engine::SpritePtr Port;

    void SetOrientation(ScreenOrientation orientation);
};

/// Animates the panel that precedes an interstitial, and hides it after a moment.
class GifAnimator : public engine::Component {
public:
    engine::Ref<engine::ui::Image> targetImage;
    std::vector<engine::SpritePtr> sprites;  ///< Played from last to first.
    engine::Ref<engine::Node> waitingPanel;

    void OnEnable() override;
    void OnFrame() override;

private:
    float currentTime = 0;
    float timeToGo = 0;
    int count = -1;
};

}  // namespace game
