#pragma once

#include "engine/scene/Component.h"

namespace game {

struct WeaponSlot;

/// The button of one slot on the weapon-choice panel.
class UIWeaponHelper : public engine::Component {
public:
    int RelatedSlotIndex = 0;
    engine::Ref<engine::ui::Button> Button;     ///< Its own node's when empty.
    engine::Ref<engine::ui::Image> ButtonIcon;  ///< Its own node's when empty.
    engine::Ref<engine::ui::Image> WeaponIcon;
    engine::SpritePtr EmptySlotIcon;
    engine::Ref<engine::Node> WaterMark;  ///< Shown on an empty slot.

    const WeaponSlot& RelatedSlot() const;
    bool SlotIsLocked() const;
    /// The scene binds this to the button.
    void OnClick();
    void UpdateImage();

    void OnCreate() override;
    void OnEnable() override { UpdateImage(); }
};

}  // namespace game
