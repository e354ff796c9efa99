#pragma once

#include <vector>

#include "engine/ui/Pointer.h"

namespace game {

/// Passes the pointer events of a covering panel on to the controls under it, so that those keep working.
class ClickableReverse : public engine::Component, public engine::ui::PointerHandler {
public:
    void OnPointerDown(const engine::ui::Pointer& pointer) override;
    void OnPointerUp(const engine::ui::Pointer& pointer) override;
    /// Lifts the presses that it passed on.
    void OnPointerExit(const engine::ui::Pointer& pointer) override;
    void OnClick(const engine::ui::Pointer& pointer) override;
    void OnDrag(const engine::ui::Pointer& pointer) override;
    void OnDragEnd(const engine::ui::Pointer& pointer) override;
    /// Only while the player is to try a control. Otherwise the cursor has to stay free for the tap.
    bool LetsKeysThrough() const override;

    /// Gives the fingers still down to the controls that they pressed through it, and ends the other presses and drags.
    void OnDisable() override;

private:
    /// A control that has been told of a pointer, and is still owed its end.
    struct Hold {
        engine::Ref<engine::ui::PointerHandler> Handler;
        engine::ui::Pointer Pointer;
    };

    std::vector<engine::Ref<engine::ui::PointerHandler>> HandlersAt(engine::Vec2 point) const;
    /// Removes this pointer's holds from the list and gives them.
    static std::vector<Hold> Release(std::vector<Hold>& holds, int pointerId);

    std::vector<Hold> pressed;
    std::vector<Hold> dragged;
};

}  // namespace game
