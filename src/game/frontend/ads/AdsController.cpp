/*
 * Decides when an ad may show, keeps ads loaded and falls back to house ads when the client cannot
 * deliver. Client events pass through a main-thread queue to OnAdEvent, which updates the Source
 * of that kind and answers its waiting callback. OnFrame holds the ad pause and runs CheckHealth
 * at intervals, which retires failing sources and later retries them. The two Sources, bannerIsOk
 * and onlineAdsAreBlocked are the state shared by these paths.
 */
#include "game/frontend/ads/AdsController.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Time.h"
#include "engine/ui/Rect.h"
#include "game/core/MainThreadExecuter.h"
#include "game/core/Persistent.h"
#include "game/frontend/TemplateLog.h"
#include "game/frontend/UIGame.h"
#include "game/frontend/ads/HouseAds.h"
#include "game/frontend/consent/SharedPreferencesManager.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

namespace {
// Seconds.
constexpr float InterstitialShowMinTime = 80;
constexpr float InterstitialFirstTime = 120;
constexpr float RewardShowMinTime = 120;
constexpr float FirstFailCheckTime = 5;
constexpr float FailCheckDeltaTime = 30;
constexpr float AdditionalTimeForInterstitial = 30;
constexpr float UnPauseDelay = 1;
constexpr float DelayTimeWaitingForReward = 0.1f;
constexpr float ReloadDelay = 3;

constexpr int FailsToBackup = 3;
constexpr int PartnerVendorId = 667;

template <class HouseAd>
Ref<HouseAd> FindHouseAd(Ref<ui::Rect> AdsManager::*panel) {
    // Any missing link, be it the manager, the panel or the ad, gives an empty result. Inactive
    // nodes are searched too, since ShowHouseBanner switches the banner's node off and must find
    // it again.
    const auto layout = AdsManager::Instance();
    const Ref<ui::Rect> holder = layout ? (*layout).*panel : nullptr;
    return holder ? holder->GetNode()->GetInChildren<HouseAd>(Inactive::Include) : nullptr;
}
}  // namespace

bool DevicesToIgnoreConfig::Contains(const std::string& model) const {
    // Takes an unsigned char because std::tolower is undefined for negative values. The whole
    // model must match, not just a part of it.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::any_of(
        devicesToIgnore, [&](const std::string& entry) { return std::ranges::equal(entry, model, {}, lower, lower); });
}

void AdsController::Source::Answer(AdsResult result) {
    // Pending is emptied before the call, so a callback runs once at most and may itself set a new
    // one.
    if (const AdsCallback callback = std::exchange(Pending, {})) callback(result);
}

Ref<AdsController> AdsController::Instance() { return SceneInstance<AdsController>::Get(); }

void AdsController::OnCreate() {
    if (!BecomePersistentInstance(this)) return;
    // Starting at 2 means a single failed load reaches the limit of 3, so the first health check
    // can already retire the source.
    fullscreen.LoadFails = rewarded.LoadFails = FailsToBackup - 1;
    onlineAdsAreBlocked = devicesToIgnoreConfig.Contains(Platform::Device().Model);
    if (onlineAdsAreBlocked) return;

    StartClient();
    // Lets a rewarded ad show from time 0, once it is loaded.
    rewarded.LastShowTime = -RewardShowMinTime;
    // Gives 120 - 80 = 40, so the 80 second wait ends when real time reaches 120.
    fullscreen.LastShowTime = InterstitialFirstTime - InterstitialShowMinTime;
    AdsManager::SetBannerEnabled(InitialyEnableBanner);
    InitBanner();
    Load(fullscreen);
    Load(rewarded);
    nextAssureTime = Time::RealNow() + FirstFailCheckTime;
}

void AdsController::StartClient() {
    if (!MainThreadExecuter::Instance()) Node::Create("MainThreadExecuter")->Add<MainThreadExecuter>();
    // The callback captures the queue and not the controller, which is looked up when the job
    // runs; an event that arrives after it is gone is dropped.
    client = AdClient::Start([queue = MainThreadExecuter::Instance()->SharedQueue()](AdKind kind, AdEvent event) {
        queue->Run([kind, event] {
            if (const auto ads = Instance()) ads->OnAdEvent(kind, event);
        });
    });
    const bool european = PrivacyPolicyPrefs::GetBool(PrivacyPolicyPrefs::EuropeanUserKey);
    // The stored vendor consent is consulted only for a European user; for others it counts as
    // given.
    client->PartnerConsent = !european || SharedPreferencesManager::GetVendorConsent(PartnerVendorId);
    TemplateLog::Log(fmt::format("Ad partner consent: {}", client->PartnerConsent ? "accepted" : "rejected"));
}

bool AdsController::IsFullscreenReady() const {
    if (Time::RealNow() - fullscreen.LastShowTime < InterstitialShowMinTime) return false;
    // The order matters: an ignored device has no client, and the blocked flag keeps it from being
    // used here.
    return onlineAdsAreBlocked || client->IsLoaded(AdKind::Interstitial);
}

bool AdsController::IsRewardReady() const {
    // Unlike the interstitial, a rewarded ad has no house version, so a loaded one is required
    // even when online ads are blocked.
    return Time::RealNow() - rewarded.LastShowTime >= RewardShowMinTime && client && client->IsLoaded(AdKind::Rewarded);
}

// Starts the full 80 second wait again; it does not cut it short.
void AdsController::DropFullscreenCountdown() { fullscreen.LastShowTime = Time::RealNow(); }

void AdsController::ShowFullscreenAd(AdsCallback callback) {
    // Callers should ask IsFullscreenReady first, because an early return here never calls the
    // callback.
    if (!IsFullscreenReady()) return;
    DropFullscreenCountdown();
    if (onlineAdsAreBlocked) {
        if (const auto house = FindHouseAd<OfflineAdsFullscreen>(&AdsManager::AdsFullscreenPanel))
            house->ShowAd(std::move(callback));
        return;
    }
    if (const auto display = UIGame::Instance(); display && display->WaitingPanel)
        display->WaitingPanel->SetActive(true);
    fullscreen.Pending = std::move(callback);
    client->Show(AdKind::Interstitial);
}

void AdsController::ShowRewardAd(AdsCallback callback) {
    if (!IsRewardReady()) return;
    rewarded.Pending = std::move(callback);
    // The wait starts at the request, so a second call straight afterwards is refused.
    rewarded.LastShowTime = Time::RealNow();
    client->Show(AdKind::Rewarded);
}

void AdsController::Load(Source& source) {
    if (!client) {
        // Without a client the source counts as failed, which CheckHealth then acts on.
        source.IsOk = false;
    } else if (!client->IsLoaded(source.Kind)) {
        client->Load(source.Kind, source.Kind == AdKind::Rewarded ? RewardedUnitId : InterstitialUnitId);
    }
}

Routine AdsController::ReloadAfterClose(AdKind kind) {
    co_await RealSeconds(ReloadDelay);
    // Load skips a kind that still reports itself loaded, so the used ad is discarded first.
    client->Discard(kind);
    Load(kind == AdKind::Rewarded ? rewarded : fullscreen);
}

void AdsController::OnAdEvent(AdKind kind, AdEvent event) {
    if (kind == AdKind::Banner) return OnBannerEvent(event);
    Source& source = kind == AdKind::Rewarded ? rewarded : fullscreen;
    switch (event) {
        case AdEvent::Loaded:
            source.LoadFails = 0;
            source.IsOk = true;
            // One successful load, of either kind, ends the fallback to house ads.
            onlineAdsAreBlocked = false;
            break;
        case AdEvent::FailedToLoad:
        case AdEvent::FailedToShow:
            ++source.LoadFails;
            source.Answer(AdsResult::Failed);
            break;
        case AdEvent::EarnedReward:
            // Answers at once with Finished; the Skipped that follows the close then finds no
            // callback left.
            KeepInterstitialAway();
            source.Answer(AdsResult::Finished);
            break;
        case AdEvent::Closed:
            StartRoutine(ReloadAfterClose(kind));
            if (kind == AdKind::Rewarded) {
                // Resolves after 0.1 seconds, well before the reload at 3 seconds discards the ad.
                StartRoutine(ResolveRewardedClose());
            } else {
                source.Answer(AdsResult::Skipped);
            }
            break;
        case AdEvent::Opening: break;
    }
}

Routine AdsController::ResolveRewardedClose() {
    co_await RealSeconds(DelayTimeWaitingForReward);  // A reward may be reported just after the close.
    KeepInterstitialAway();
    rewarded.Answer(AdsResult::Skipped);
}

void AdsController::KeepInterstitialAway() {
    // At 200 this gives 200 + 30 - 80 = 150, so an interstitial must wait until 230. If one was
    // shown at 180, the later value wins and the wait lasts until 260.
    const float earliest = Time::RealNow() + AdditionalTimeForInterstitial - InterstitialShowMinTime;
    fullscreen.LastShowTime = std::max(fullscreen.LastShowTime, earliest);
}

// The banner

void AdsController::InitBanner() {
    if (!AdsManager::BannerEnabled()) return;
    if (!client) {
        bannerIsOk = false;
        return;
    }
    // Drops any earlier banner before asking for a new one, as CheckHealth may call this
    // repeatedly.
    client->Discard(AdKind::Banner);
    client->Load(AdKind::Banner, BannerUnitId);
    hasBannerView = true;
}

void AdsController::ToggleBanner(bool enabled) {
    if (!hasBannerView) {
        if (enabled) InitBanner();
    } else if (enabled) {
        client->Show(AdKind::Banner);
    } else {
        client->HideBanner();
    }
}

void AdsController::OnBannerEvent(AdEvent event) {
    bannerIsOk = event == AdEvent::Loaded;
    // The setting may have changed while the banner was loading, so it is read again now.
    if (bannerIsOk) ToggleBanner(AdsManager::BannerEnabled());
    ShowHouseBanner();
}

void AdsController::ShowHouseBanner() const {
    if (const auto house = FindHouseAd<OfflineAdsBanner>(&AdsManager::BannerPanel)) {
        // The house banner stands in only while the online one is down and banners are enabled.
        house->GetNode()->SetActive(!bannerIsOk && AdsManager::BannerEnabled());
    }
}

// Each frame

void AdsController::OnFrame() {
    HoldAdPause();
    // Repeated each frame, because the scene's banner panel and the setting can change without an
    // ad event.
    if (!bannerIsOk) ShowHouseBanner();
    if (Time::RealNow() <= nextAssureTime) return;
    nextAssureTime = Time::RealNow() + FailCheckDeltaTime;
    // No loads or retries are started during an ad pause; the next check comes 30 seconds later.
    if (!gamePausedByAds) CheckHealth();
}

void AdsController::CheckHealth() {
    // The third check that finds a bad source starts a retry. House ads take over only if both are
    // bad, and stay until something loads.
    if ((!fullscreen.IsOk || !rewarded.IsOk) && ++backupCheckFails >= FailsToBackup) {
        if (!fullscreen.IsOk && !rewarded.IsOk) onlineAdsAreBlocked = true;
        // Each gets one more try.
        fullscreen.LoadFails = rewarded.LoadFails = FailsToBackup - 1;
        // Reset before the loop below, so the retry goes out in this same check. With 2 failures
        // on record, one more makes the source bad again at the next check.
        fullscreen.IsOk = rewarded.IsOk = true;
    }
    for (Source* source : {&fullscreen, &rewarded}) {
        if (source->LoadFails >= FailsToBackup) source->IsOk = false;
        if (source->IsOk) Load(*source);
    }
    if (!bannerIsOk) InitBanner();
}

void AdsController::PauseByAds(bool pause) {
    if (!pause) {
        // Only starts the countdown; HoldAdPause does the actual release.
        if (gamePausedByAds) unPauseInTime = UnPauseDelay;
        return;
    }
    // A repeated pause must not get further, or it would save the frozen scale and muted sound as
    // the state to restore.
    if (std::exchange(gamePausedByAds, true)) return;
    SoundManager& sound = SoundManager::Instance();
    externalySetTimeScale = Time::Scale();
    soundWasMuted = sound.GameSoundMuted();
    musicWasMuted = sound.MusicMuted();
    Time::SetScale(0);
    sound.SetGameSoundMuted(true);
    sound.SetMusicMuted(true);
}

void AdsController::HoldAdPause() {
    if (!gamePausedByAds) return;
    if (Time::Scale() > 0) {
        // Someone else resumed or changed the speed. Their scale is remembered for the release,
        // and time is frozen again.
        externalySetTimeScale = Time::Scale();
        Time::SetScale(0);
    }
    // Zero means that no release has been asked for, so the pause goes on.
    if (unPauseInTime <= 0) return;
    // Uses real time, since game time stands still here. With frames of 0.25 seconds, the 1 second
    // delay ends on the fourth.
    unPauseInTime -= Time::RealDelta();
    if (unPauseInTime > 0) return;

    gamePausedByAds = false;
    Time::SetScale(externalySetTimeScale);
    // Only what the pause itself muted is turned on again, so a player who had sound off keeps it
    // off.
    if (!soundWasMuted) SoundManager::Instance().SetGameSoundMuted(false);
    if (!musicWasMuted) SoundManager::Instance().SetMusicMuted(false);
}

void AdsPrefabController::OnCreate() { BecomePersistentInstance(this); }

}  // namespace game
