/*
 * Answers ad requests locally. Load marks a slot, OnFrame settles it as loaded or empty, and Show
 * spends it on a full-screen card or puts up the banner. While a card is up, sound is paused and
 * OnAfterAnimation holds the time scale at 0, until Close, reached from the button or from the end
 * of Play, undoes both.
 */
#include "engine/services/AdClient.h"

#include "engine/audio/Audio.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/services/ServiceCard.h"

namespace engine {

namespace {
constexpr float RewardLead = 0.25f;  // Seconds by which the reward comes before play goes on.

bool Fails(AdKind kind) {
    const AdClient::Conditions& network = AdClient::Network();
    return kind == AdKind::Banner     ? network.BannerFails
           : kind == AdKind::Rewarded ? network.RewardedFails
                                      : network.InterstitialFails;
}
}  // namespace

AdClient::Conditions& AdClient::Network() { return ProcessState<Conditions>(); }

Ref<AdClient> AdClient::Start(Listener listener) {
    const auto client = Node::Create("AdClient")->Add<AdClient>();
    client->listener = std::move(listener);
    Scenes::KeepAcrossLoads(client->GetNode());
    return client;
}

void AdClient::Report(AdKind kind, AdEvent event) const {
    // The lambda refers to this call's own parameters, so the listener must have returned before
    // Report does.
    service_card::CallOnAnotherThread([&] { listener(kind, event); });
}

void AdClient::Load(AdKind kind, const std::string&) {
    if (SlotOf(kind) == Slot::Empty) SlotOf(kind) = Slot::Loading;
}

void AdClient::Discard(AdKind kind) {
    if (kind == AdKind::Banner) HideBanner();
    SlotOf(kind) = Slot::Empty;
}

void AdClient::HideBanner() { Destroy(std::exchange(banner, nullptr)); }

void AdClient::OnFrame() {
    for (const AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        if (SlotOf(kind) != Slot::Loading) continue;
        SlotOf(kind) = Fails(kind) ? Slot::Empty : Slot::Loaded;
        Report(kind, IsLoaded(kind) ? AdEvent::Loaded : AdEvent::FailedToLoad);
    }
}

void AdClient::Show(AdKind kind) {
    if (kind == AdKind::Banner) {
        // The banner's slot stays loaded, so it can be hidden and shown again without another
        // load.
        if (IsLoaded(kind) && !banner) banner = service_card::Strip(GetNode(), "AdBanner", "Advertisement");
        return;
    }
    // Emptied ahead of the checks, so a show that fails uses up the ad too.
    const bool wasLoaded = std::exchange(SlotOf(kind), Slot::Empty) == Slot::Loaded;
    if (!wasLoaded || showing || Network().ShowFails) return Report(kind, AdEvent::FailedToShow);

    showing = kind;
    // Stays 0 if the game is already paused, and Close then leaves it paused.
    suspendedTimeScale = 0;
    Audio::SetPaused(true);
    const char* message = kind == AdKind::Rewarded ? "Advertisement\nWait a moment for your reward" : "Advertisement";
    card = service_card::FullScreen(GetNode(), "AdCard", message);
    service_card::AddButton(card, "AdCloseButton", "Close", 0.5f, [this] { Close(); }, {Key::Escape, Key::Enter});
    Report(kind, AdEvent::Opening);
    StartRoutine(Play(kind));
}

Routine AdClient::Play(AdKind kind) {
    // Real time, because game time stands still behind the card. At the default length the reward
    // comes after 3 seconds and the close 0.25 later.
    co_await RealSeconds(Network().AdLength);
    if (kind == AdKind::Rewarded) {
        Report(kind, AdEvent::EarnedReward);
        co_await RealSeconds(RewardLead);
    }
    Close();
}

void AdClient::OnAfterAnimation() {
    // The game may well resume itself behind the card, as a dialog does when it closes.
    if (!showing || Time::Scale() == 0) return;
    // The latest scale wins: if the game sets 0.5 behind the card, 0.5 is what Close restores.
    suspendedTimeScale = Time::Scale();
    Time::SetScale(0);
}

void AdClient::Close() {
    if (!showing) return;
    // Otherwise the routine of an ad closed early would go on to report its reward.
    StopAllRoutines();
    Destroy(card);
    Audio::SetPaused(false);
    if (suspendedTimeScale > 0) Time::SetScale(suspendedTimeScale);
    Report(*std::exchange(showing, std::nullopt), AdEvent::Closed);
}

}  // namespace engine
