/*
 * Keeps a flag for each danger and shows one message for them all. Activating or deactivating a
 * reason updates its flag and then the text. The panel appears with the first reason and goes when
 * the last is cleared, while OnFrame pulses its image.
 */
#include "game/frontend/DangerIndicator.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace game {

namespace {
/// By `DangerReason`.
constexpr const char* Messages[] = {"Go to the circle!", "You are too hight. Сome down!", "You are drowning"};
}  // namespace

Ref<DangerIndicator> DangerIndicator::Instance() { return SceneInstance<DangerIndicator>::GetOrFind(); }

void DangerIndicator::OnCreate() {
    if (!SceneInstance<DangerIndicator>::Get()) SceneInstance<DangerIndicator>::Set(this);
    if (Panel) panelImage = Panel->Get<ui::Image>();
    if (!panelImage) Log::Error("Set panel for danger indicator and check that panel have component 'Image'");
    Deactivate();
}

void DangerIndicator::SetReason(DangerReason reason, bool on) {
    reasons.at(static_cast<std::size_t>(reason)) = on;
    // The last flag set wins, so the order of the messages must match the enum. Circle and
    // drowning together show drowning.
    for (std::size_t index = 0; index < reasons.size(); ++index) {
        if (reasons[index]) Text->Content = Messages[index];
    }
}

void DangerIndicator::Activate(DangerReason reason) {
    SetReason(reason, true);
    // A further reason changes only the text of a visible banner and does not restart its pulse.
    if (std::exchange(IsActive, true)) return;
    if (Panel) Panel->SetActive(true);
    timer = 0;
}

void DangerIndicator::Deactivate(DangerReason reason) {
    SetReason(reason, false);
    if (!Contains(reasons, true)) Deactivate();
}

void DangerIndicator::Deactivate() {
    if (Panel) Panel->SetActive(false);
    IsActive = false;
}

void DangerIndicator::OnFrame() {
    if (!IsActive || !panelImage) return;
    timer += Time::Delta();
    // With a OnePulseTime of 2, the alpha reaches its maximum at 2 seconds and its minimum again
    // at 4.
    panelImage->Tint.A = Lerp(MinAlpha, MaxAlpha, PingPong(timer / OnePulseTime, 1));
}

}  // namespace game
