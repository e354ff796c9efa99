/*
 * Shows the game's own ads: a full-screen picture with a countdown over its close button, a banner
 * with a picture per orientation, and a flip-book animation for a waiting panel. Showing the
 * full-screen ad swaps the canvases and may pause play; closing it undoes both and then reports
 * the result. Timing runs on real time, as play may be paused meanwhile.
 */
#include "game/frontend/ads/HouseAds.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

using namespace engine;

namespace game {

namespace {
constexpr int Countdown = 5;
// Real seconds.
constexpr float CountdownPeriod = 1;
constexpr float WaitingPanelTime = 2;
constexpr float GifFrameTime = 0.1f;
}  // namespace

void OfflineAdsFullscreen::ShowAd(AdsCallback callback) {
    count = Countdown;
    countdown->SetActive(true);
    timer = SlowUpdateProc([this] { SwitchFrame(); }, CountdownPeriod);
    timer.CallTick(true);

    pendingCallback = std::move(callback);
    // Pauses only a game running at normal speed. If something else has already changed the time
    // scale, closing the ad leaves that alone.
    if (Time::Scale() == 1) {
        needPause = true;
        AdsManager::PauseByAds(true);
    }
    GetNode()->Parent()->SetActive(true);
    GetNode()->SetActive(true);
    mainCanvas->SetEnabled(false);
    adsFullscreenCanvas->SetEnabled(true);
}

void OfflineAdsFullscreen::SwitchFrame() {
    // From 5, the ticks write 5, 4, 3, 2 and 1. The sixth finds 0, leaves the text and takes the
    // count to -1, on which OnFrame uncovers the close button.
    if (count > 0) countdownText->Content = std::to_string(count);
    --count;
}

void OfflineAdsFullscreen::OnFrame() {
    if (!countdown->ActiveSelf()) return;
    if (count < 0) countdown->SetActive(false);
    timer.ProceedOnFixedUpdate(Time::RealDelta());
}

void OfflineAdsFullscreen::EndPause() {
    // The flag is cleared as it is read, so closing and then destroying the ad lifts the pause
    // once.
    if (std::exchange(needPause, false)) AdsManager::PauseByAds(false);
}

void OfflineAdsFullscreen::CloseButtonClick() {
    EndPause();
    adsFullscreenCanvas->SetEnabled(false);
    mainCanvas->SetEnabled(true);
    GetNode()->Parent()->SetActive(false);
    GetNode()->SetActive(false);
    // The callback is taken out before it is called, so one that shows another ad can store a new
    // callback without losing it.
    if (const AdsCallback callback = std::exchange(pendingCallback, {})) callback(AdsResult::Skipped);
}

void OfflineAdsFullscreen::Click() { Platform::OpenLink(StoreLink); }

void ExternalLinkFullscreen::Click() { Platform::OpenLink(ExternalLink); }

void OfflineAdsBanner::SetOrientation(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::None) return;
    GetNode()->Get<ui::Image>()->Picture = orientation == ScreenOrientation::Portrait ? Port : Land;
}

void GifAnimator::OnEnable() {
    currentTime = WaitingPanelTime;
    timeToGo = Time::RealNow() + GifFrameTime;
}

void GifAnimator::OnFrame() {
    currentTime -= Time::RealDelta();
    if (currentTime <= 0) waitingPanel->SetActive(false);
    if (sprites.empty() || Time::RealNow() < timeToGo) return;
    timeToGo = Time::RealNow() + GifFrameTime;
    // With three sprites the indices run 2, 1, 0; the count is then -1, which wraps to 2 again. It
    // also starts at -1, so play begins with the last sprite.
    if (count < 0) count = static_cast<int>(sprites.size()) - 1;
    targetImage->Picture = sprites.at(count--);
}

}  // namespace game
