#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/combat/powers/Power.h"

namespace game {

class Player;

/// The slots of the hero's power bar, which sits under a row layout. Each power that the hero has keeps a slot, so the
/// bar has no gaps for powers not bought yet, and a button that its power hides for a while (no target near, cooling
/// down, too little stamina) leaves the slot's socket in its place instead of a hole. A button that fills in as it
/// cools down lies over the socket until it is whole, with its picture dimmed. A power keeps its key either way, and
/// its slot shows its picture and key once: on the button while that is shown, else on the socket.
class PowerSlots : public engine::Component {
public:
    static constexpr float CoolingIconAlpha = 0.45f;

    struct Slot {
        engine::Ref<engine::Node> Place;       ///< Holds the socket and the button.
        engine::Ref<engine::Node> Socket;      ///< Shown in the button's stead, or under it while it fills in.
        engine::Ref<engine::Node> SocketIcon;  ///< The socket's picture and key cap, which the button shows too.
        engine::Ref<engine::Node> SocketKey;
        engine::Ref<engine::Node> Press;   ///< Takes a press on the socket while the button is hidden.
        engine::Ref<engine::Node> Button;  ///< Shown and hidden by its power.
        engine::Ref<engine::ui::Image> ButtonIcon;
        /// The hero's power of the slot's kind, or none. The hero has it while it is switched on.
        engine::Ref<Power> (*Find)(const engine::Node& hero) = nullptr;
    };

    std::vector<Slot> Slots;

    template <class Kind>
    static engine::Ref<Power> FindIn(const engine::Node& hero) {
        return hero.GetInChildren<Kind>(engine::Inactive::Include);
    }

    /// After the powers have shown or hidden their buttons in this frame.
    void OnAfterAnimation() override;
    /// A press on a slot whose button is hidden, by its key or on its socket: the feed says why the power is out of
    /// reach, as a dim picture alone leaves a new player guessing.
    void Explain(std::size_t index) const;

private:
    /// Looks the powers up again when another hero has taken over, as the robot form does.
    void FindPowers(engine::Ref<Player> hero);

    engine::Ref<Player> powersOf;            ///< Whose powers these are.
    std::vector<engine::Ref<Power>> powers;  ///< One for each slot, empty where the hero has none of its kind.
};

}  // namespace game
