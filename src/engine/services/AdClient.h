#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdEvent { Loaded, FailedToLoad, Opening, EarnedReward, FailedToShow, Closed };

/// Stands where an ad network's client would. It shows a plain card and sends nothing anywhere.
/// Play is suspended while a full-screen ad shows.
class AdClient final : public Component {
public:
    /// Called on another thread, as a real client's would be.
    using Listener = std::function<void(AdKind, AdEvent)>;

    /// What tests can make go wrong.
    struct Conditions {
        bool BannerFails = false;
        bool InterstitialFails = false;
        bool RewardedFails = false;
        bool ShowFails = false;
        float AdLength = 3;  ///< Real seconds.
    };

    bool PartnerConsent = false;  ///< What the mediation partner has been told.

    static Conditions& Network();
    /// A client that outlives scenes.
    static Ref<AdClient> Start(Listener listener);

    /// The outcome is reported in a later frame.
    void Load(AdKind kind, const std::string& unitId);
    bool IsLoaded(AdKind kind) const { return SlotOf(kind) == Slot::Loaded; }
    /// A full-screen ad is used up by this.
    void Show(AdKind kind);
    void HideBanner();
    void Discard(AdKind kind);

    bool IsShowing() const { return showing.has_value(); }
    /// What the card's close button does.
    void Close();

    void OnFrame() override;
    void OnAfterAnimation() override;

private:
    enum class Slot { Empty, Loading, Loaded };

    Slot& SlotOf(AdKind kind) { return slots.at(static_cast<std::size_t>(kind)); }
    Slot SlotOf(AdKind kind) const { return slots.at(static_cast<std::size_t>(kind)); }
    void Report(AdKind kind, AdEvent event) const;
    Routine Play(AdKind kind);

    Listener listener;
    std::array<Slot, 3> slots{};
    std::optional<AdKind> showing;
    Ref<Node> card;
    Ref<Node> banner;
    float suspendedTimeScale = 0;
};

}  // namespace engine
