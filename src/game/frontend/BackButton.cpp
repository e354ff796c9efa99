/*
 * Decides which back button, if any, answers the Escape key. Buttons join a process-wide list when
 * enabled, and each one checks every frame that it is the newest live entry and can be reached
 * before it raises its click. The list, the switch and the frame of the last use are shared by all
 * of them.
 */
#include "game/frontend/BackButton.h"

#include "engine/base/ProcessState.h"
#include "engine/platform/Devices.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Rect.h"

using namespace engine;

namespace game {

namespace {
struct BackKey {
    bool Active = true;
    std::int64_t UsedInFrame = -1;
    std::vector<Ref<BackButton>> InOrderShown;
};
}  // namespace

bool BackButton::BackButtonsActive() { return ProcessState<BackKey>().Active; }

void BackButton::SetBackButtonsActive(bool active) { ProcessState<BackKey>().Active = active; }

void BackButton::OnEnable() {
    auto& shown = ProcessState<BackKey>().InOrderShown;
    // Drops destroyed buttons and this one's earlier entry, so that showing it again moves it to
    // the end without a duplicate.
    std::erase_if(shown, [this](const Ref<BackButton>& other) { return !other || other == this; });
    shown.push_back(this);
}

bool BackButton::IsNewest() const {
    const auto& shown = ProcessState<BackKey>().InOrderShown;
    // Hidden buttons stay listed and are passed over. After A and then B are shown, hiding B gives
    // the key back to A.
    const auto newest =
        std::find_if(shown.rbegin(), shown.rend(), [](const auto& other) { return other && other->IsLive(); });
    return newest != shown.rend() && *newest == this;
}

bool BackButton::IsUnderAnotherLayer() const {
    const auto layer = [](const Ref<Node>& node) {
        const Ref<ui::Canvas> canvas = node->GetInParents<ui::Canvas>();
        return canvas ? canvas->Order : 0;
    };
    const std::vector<Ref<Node>> above =
        ui::Interface::NodesAt(GetNode()->Get<ui::Rect>()->ScreenRect().Center(), ui::Seeker::Key);
    // A cover on the same layer does not count, so it leaves no grace period behind.
    return !above.empty() && layer(above.front()) > layer(GetNode());
}

void BackButton::OnFrame() {
    BackKey& key = ProcessState<BackKey>();
    if (!key.Active || !IsNewest()) return;
    // What covers the button, such as an ad over the whole screen, takes the key itself.
    if (!ui::Interface::ReachablePoint(GetNode())) {
        // Renewed in each covered frame, so the grace period runs from the last of them.
        if (IsUnderAnotherLayer()) coveredAt = Time::RealNow();
        return;
    }
    if (!Devices::WentDown(Key::Escape) || Time::RealNow() - coveredAt < UncoveredGrace) return;
    const auto button = GetNode()->Get<ui::Button>();
    // One press goes back one step, even when that uncovers another back button.
    if (button && std::exchange(key.UsedInFrame, Time::FrameNumber()) != Time::FrameNumber()) button->Clicked.Raise();
}

}  // namespace game
