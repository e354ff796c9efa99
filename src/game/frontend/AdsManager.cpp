/*
 * Passes ad requests on to the AdsController, if there is one, and fits the scene's interface
 * around the banner. ToggleBanner and a turn of the screen both lead to SetBannerSize, which
 * shrinks the main panel, lifts the raised one and sizes the banner's own strip. Whether the
 * banner is on is held in process state rather than in the component, and each manager overwrites
 * it from ActiveOnAwake when it is created.
 */
#include "game/frontend/AdsManager.h"

#include "engine/base/Enum.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Rect.h"
#include "game/frontend/TemplateLog.h"
#include "game/frontend/ads/AdsController.h"
#include "game/frontend/ads/HouseAds.h"

using namespace engine;

namespace game {

namespace {
constexpr float BaseDpi = 160;

struct BannerSwitch {
    bool On = true;
};

/// Both in points.
float BannerHeightOn(float screenHeight) { return screenHeight > 720 ? 90 : screenHeight > 400 ? 50 : 33; }
}  // namespace

float ScreenUtils::ScaleRatio() {
    // Compares the sums of both sides, so turning the screen does not change the result. 1280 x
    // 720 gives 2000 / 3000, about 0.67.
    return (Platform::ScreenSize().x + Platform::ScreenSize().y) / (EthalonWidth + EthalonHeight);
}

float ScreenUtils::ScaleHeight() { return Platform::ScreenSize().y / EthalonHeight; }

// A density of zero counts as one pixel per point, which keeps the callers' divisions valid. 320
// dpi gives 2.
float ScreenUtils::DpxRatio() { return Platform::Device().Dpi == 0 ? 1 : Platform::Device().Dpi / BaseDpi; }

Ref<AdsManager> AdsManager::Instance() { return SceneInstance<AdsManager>::Get(); }

bool AdsManager::IsFullscreenReady() {
    return AdsController::Instance() && AdsController::Instance()->IsFullscreenReady();
}

bool AdsManager::IsRewardReady() { return AdsController::Instance() && AdsController::Instance()->IsRewardReady(); }

void AdsManager::ShowFullscreenAd(AdsCallback callback) {
    if (const auto ads = AdsController::Instance()) ads->ShowFullscreenAd(std::move(callback));
}

void AdsManager::ShowRewardAd(AdsCallback callback) {
    if (const auto ads = AdsController::Instance()) ads->ShowRewardAd(std::move(callback));
}

void AdsManager::DropFullscreenCountdown() {
    if (const auto ads = AdsController::Instance()) ads->DropFullscreenCountdown();
}

void AdsManager::PauseByAds(bool pause) {
    if (const auto ads = AdsController::Instance()) ads->PauseByAds(pause);
}

void AdsManager::ReloadBanner() {
    if (const auto ads = AdsController::Instance()) ads->InitBanner();
}

bool AdsManager::BannerEnabled() { return ProcessState<BannerSwitch>().On; }

void AdsManager::SetBannerEnabled(bool enabled) { ProcessState<BannerSwitch>().On = enabled; }

void AdsManager::ShowFullscreenAdLocal() {
    ShowFullscreenAd(
        [](AdsResult result) { TemplateLog::Log("ShowFullscreenAdLocal Callback result: " + EnumName(result)); });
}

void AdsManager::OnCreate() {
    SceneInstance<AdsManager>::Set(this);
    ToggleBanner(ActiveOnAwake);
}

void AdsManager::ToggleBanner(bool enabled) {
    SetBannerEnabled(enabled);
    if (enabled) {
        UpdateBannerSize();
    } else {
        // Size zero undoes the layout: the main panel gets its full height back and the raised one
        // its first position.
        SetBannerSize(0);
    }
    if (const auto ads = AdsController::Instance()) ads->ToggleBanner(enabled);
}

void AdsManager::UpdateBannerSize() {
    const float pixelsPerPoint = ScreenUtils::DpxRatio();
    // Goes from pixels to points to choose the height, then back to pixels and on to layout units.
    // A screen 1440 pixels high at 320 dpi has 720 points, which selects 50 points, or 100 pixels.
    // Divided by a height scale of 1.33, that is 75 units.
    SetBannerSize(BannerHeightOn(Platform::ScreenSize().y / pixelsPerPoint) * pixelsPerPoint /
                  ScreenUtils::ScaleHeight());
}

void AdsManager::SetBannerSize(float size) {
    if (MainPanel) MainPanel->SetSizeOffset({0, -size});
    if (RaisedOverBanner) {
        const Vec2 at = RaisedOverBanner->AnchoredPosition();
        // Remembered only once, so that repeated calls do not add up. From 40, a size of 75 lifts
        // it to 115, and a later size of 0 returns it to 40.
        if (!raisedFrom) raisedFrom = at.y;
        RaisedOverBanner->SetAnchoredPosition({at.x, *raisedFrom + size});
    }
    if (!BannerPanel) return;
    BannerPanel->SetSizeOffset({0, size});
    if (const auto house = BannerPanel->GetNode()->GetInChildren<OfflineAdsBanner>(Inactive::Include))
        house->SetOrientation(currentOrientation);
}

void AdsManager::OnStep() {
    const Vec2 screen = Platform::ScreenSize();
    // A square screen keeps the last orientation. While the banner is off no turn is recorded, so
    // it is noticed on the first step after the banner comes back.
    if (!BannerEnabled() || screen.x == screen.y) return;
    const auto orientation = screen.x > screen.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    // Stores the new orientation before the layout below hands it to the house ad. It starts as
    // None, so the first step that gets here loads the banner.
    if (std::exchange(currentOrientation, orientation) == orientation) return;
    ReloadBanner();
    UpdateBannerSize();
}

}  // namespace game
