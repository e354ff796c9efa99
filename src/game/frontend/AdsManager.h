#pragma once

#include <functional>
#include <optional>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

namespace game {

enum class AdsResult { Failed, Skipped, Finished };
ENGINE_ENUM_MEMBERS(AdsResult, Failed, Skipped, Finished)
using AdsCallback = std::function<void(AdsResult)>;

enum class ScreenOrientation { None = 0, Portrait = 1, LandscapeLeft = 3 };

/// How the screen compares with the 1920 x 1080 that layouts are made for.
struct ScreenUtils {
    static constexpr float EthalonWidth = 1920;
    static constexpr float EthalonHeight = 1080;

    static float ScaleRatio();
    static float ScaleHeight();
    /// Pixels for each point of a 160 dpi screen.
    static float DpxRatio();
};

/// The game's way to ads, and on a scene's interface the keeper of the banner's strip.
/// Without an `AdsController` nothing is ready and nothing shows. An ad that is not ready never calls back.
class AdsManager : public engine::Component {
public:
    engine::Ref<engine::ui::Rect> BannerPanel;
    engine::Ref<engine::ui::Rect> MainPanel;           ///< Shrinks to make room for the banner.
    engine::Ref<engine::ui::Rect> AdsFullscreenPanel;  ///< Holds the house ad.
    /// Something that stands at the bottom of the screen on an interface of its own, as a notice to wait: it is lifted
    /// by the banner's height, so that the banner hides none of it. May be empty.
    engine::Ref<engine::ui::Rect> RaisedOverBanner;
    bool ActiveOnAwake = false;  ///< Whether this scene has a banner.

    /// Empty in a scene without ads.
    static engine::Ref<AdsManager> Instance();

    static bool IsFullscreenReady();
    static bool IsRewardReady();
    static void ShowFullscreenAd(AdsCallback callback = {});
    static void ShowRewardAd(AdsCallback callback);
    /// Has the next interstitial wait its whole interval from now.
    static void DropFullscreenCountdown();
    static void PauseByAds(bool pause);
    static bool BannerEnabled();
    static void SetBannerEnabled(bool enabled);
    static void ReloadBanner();

    void ShowFullscreenAdLocal();
    void ToggleBanner(bool enabled);

    void OnCreate() override;
    void OnStep() override;

private:
    void UpdateBannerSize();
    void SetBannerSize(float size);

    ScreenOrientation currentOrientation = ScreenOrientation::None;
    std::optional<float> raisedFrom;  ///< Where `RaisedOverBanner` stood up from the bottom without a banner.
};

/// A button that plays a rewarded ad for nothing in return.
class RewardedAds : public engine::Component {
public:
    void Click() { AdsManager::ShowRewardAd({}); }
};

}  // namespace game
