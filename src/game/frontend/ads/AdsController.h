#pragma once

#include <string>
#include <vector>

#include "engine/services/AdClient.h"
#include "game/frontend/AdsManager.h"

namespace game {

/// The device models that get only house ads.
struct DevicesToIgnoreConfig {
    std::vector<std::string> devicesToIgnore;

    /// Whatever the letters' case.
    bool Contains(const std::string& model) const;
};

/// Drives the ad client: how often ads may show, their loading and health, house ads as a fallback, and the ad pause.
/// It outlives scenes, and all its times are real ones.
class AdsController : public engine::Component {
public:
    bool InitialyEnableBanner = true;
    std::string BannerUnitId;
    std::string InterstitialUnitId;
    std::string RewardedUnitId;
    DevicesToIgnoreConfig devicesToIgnoreConfig;

    /// Empty before the first scene that has one.
    static engine::Ref<AdsController> Instance();

    bool IsFullscreenReady() const;
    bool IsRewardReady() const;
    /// Its result is `Failed` or `Skipped`.
    void ShowFullscreenAd(AdsCallback callback);
    void ShowRewardAd(AdsCallback callback);
    void DropFullscreenCountdown();
    void ToggleBanner(bool enabled);
    void InitBanner();
    /// Holds time and sound, whoever else resumes the game, until a second after it is lifted.
    void PauseByAds(bool pause);

    /// Before the scene's `AdsManager`, which has the last word on the banner.
    int CallOrder() const override { return -100; }
    void OnCreate() override;
    void OnFrame() override;

private:
    /// The interstitial or the rewarded ad.
    struct Source {
        engine::AdKind Kind;
        int LoadFails = 0;
        bool IsOk = true;
        float LastShowTime = 0;
        AdsCallback Pending{};

        void Answer(AdsResult result);
    };

    void StartClient();
    void Load(Source& source);
    engine::Routine ReloadAfterClose(engine::AdKind kind);
    void OnAdEvent(engine::AdKind kind, engine::AdEvent event);
    void OnBannerEvent(engine::AdEvent event);
    engine::Routine ResolveRewardedClose();
    void KeepInterstitialAway();
    void CheckHealth();
    void HoldAdPause();
    void ShowHouseBanner() const;

    engine::Ref<engine::AdClient> client;  ///< Empty on an ignored device.
    Source fullscreen{engine::AdKind::Interstitial};
    Source rewarded{engine::AdKind::Rewarded};
    bool hasBannerView = false;
    bool bannerIsOk = true;
    bool onlineAdsAreBlocked = false;
    int backupCheckFails = 0;
    float nextAssureTime = 0;

    bool gamePausedByAds = false;
    float externalySetTimeScale = 1;
    float unPauseInTime = 0;
    bool soundWasMuted = false;
    bool musicWasMuted = false;
};

/// Keeps the first node that carries one across scenes, and removes later ones.
class AdsPrefabController : public engine::Component {
public:
    int CallOrder() const override { return -101; }
    void OnCreate() override;
};

}  // namespace game
