#pragma once

#include <functional>
#include <string>
#include <thread>

#include "engine/platform/Devices.h"
#include "engine/scene/Node.h"

/// What the stand-ins for outside services share: a plain look, and another thread to report from.
namespace engine::service_card {

/// A card with a message over the whole screen and all of the game's interface. Destroy the node to close it.
Ref<Node> FullScreen(Ref<Node> owner, std::string name, std::string message);
/// A strip along the bottom of the screen.
Ref<Node> Strip(Ref<Node> owner, std::string name, std::string message);
/// `across` is the share of the screen's width at which it stands. The first of `keys`, if any, shows on its cap.
void AddButton(Ref<Node> card, std::string name, std::string label, float across, std::function<void()> action,
               std::vector<Key> keys = {});

/// Waits for the thread, so that a run stays repeatable.
inline void CallOnAnotherThread(const std::function<void()>& call) { std::thread(call).join(); }

}  // namespace engine::service_card
