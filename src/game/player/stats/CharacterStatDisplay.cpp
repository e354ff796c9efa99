/*
 * Turns reported values into a slider, a number or a floating bar. The base class keeps the
 * bounded value, and each new one ends in UpdateDisplayValue, which the widgets implement. They
 * look up their parts on demand, because a value can arrive before their own creation or start has
 * run. A blink is separate from the value and can wait until the bar is enabled.
 */
#include "game/player/stats/CharacterStatDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

using namespace engine;

namespace game {

void CharacterStatDisplay::OnCreate() {
    if (DoSlowUpdate) CallEvery(SlowUpdateRate, SlowUpdateRate, [this] { UpdateDisplayValue(); });
}

void CharacterStatDisplay::Setup(float newMax, float newCurrent) {
    // The maximum goes first because SetCurrent clamps against it: with an old maximum of 100, a
    // new pair of 200 and 150 would otherwise be cut to 100.
    SetMax(newMax);
    SetCurrent(newCurrent);
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = max > 0 ? Clamp(value, 0, max) : value;
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetMax(float value) {
    if (value > 0) max = value;
}

void StatBar::OnCreate() {
    if (DoSetColor) ColorFill();
    if (!BlinkingAnimator) BlinkingAnimator = GetNode()->GetInChildren<Animator>();
    if (BlinkingAnimator) {
        blinkingImage = BlinkingAnimator->GetNode()->Get<ui::Image>();
        if (!blinkingImage) Log::Info("Can't find blinkingImage");
    } else {
        Log::Info("Can't find blinkingAnimator");
    }
    CharacterStatDisplay::OnCreate();
}

void StatBar::OnEnable() {
    // The flag is set only once the image was found, so the image can be used here. Its tint still
    // holds the colour asked for while the bar was hidden.
    if (std::exchange(delayedBlink, false)) Blink(blinkingImage->Tint);
}

Ref<ui::Slider> StatBar::Slider() {
    if (!slider) slider = GetNode()->Get<ui::Slider>();
    if (!slider) {
        Log::Warning("Can't find Slider");
        SetEnabled(false);
    }
    return slider;
}

void StatBar::ColorFill() {
    if (!Slider() || !slider->FillRect) {
        Log::Error("Can't set the color because fillRect is null");
    } else if (const auto fillImage = slider->FillRect->GetNode()->Get<ui::Image>()) {
        fillImage->Tint = BarColor;
    } else {
        Log::Error("Can't set the color because can't find Image");
    }
}

void StatBar::UpdateDisplayValue() {
    // With a fillAmountPercent of 0.5, a value of 30 out of 120 puts the slider at 0.125.
    if (Slider()) slider->SetValue(fillAmountPercent * Clamp01(current / max));
}

void StatBar::OnChanged(float) {
    if (DoBlink) Blink(BarColor);
}

void StatBar::Blink(Color color) {
    if (!BlinkingAnimator || !blinkingImage) return;
    if (DoSetColor) blinkingImage->Tint = color.WithAlpha(0);
    if (IsLive()) {
        BlinkingAnimator->SetTrigger("Blink");
    } else {
        delayedBlink = true;
    }
}

void StatText::UpdateDisplayValue() {
    if (!text) text = GetNode()->Get<ui::Text>();
    if (text) {
        text->Content = WholeText(current);
    } else {
        Log::Warning("Can't find Text");
        SetEnabled(false);
    }
}

void WorldStatBar::FindParts() {
    if (!CamTrf && Camera::Main()) CamTrf = Camera::Main()->GetNode();
    if (!Text) Text = GetNode()->GetInChildren<WorldText>(Inactive::Include);
    if (Children.empty()) Children = GetNode()->Children();
}

void WorldStatBar::UpdateDisplayValue() {
    FindParts();  // Its owner may report a value before the first frame.
    SetStatBarActive(current > 0 && current < max);
    // Past this point the value lies strictly between 0 and max, so the share needs no clamping:
    // 30 out of 120 scales the front to 0.25.
    if (!isSetActive) return;

    const float share = current / max;
    if (SpriteFrontTrf) {
        const Vec3 scale = SpriteFrontTrf->LocalScale();
        SpriteFrontTrf->SetLocalScale({share, scale.y, scale.z});
    }
    if (Text) Text->Content = WholeText(share * 100) + "/100";
    // The bar takes the camera's rotation only when it refreshes, so DoSlowUpdate is what keeps it
    // turning while the value stands still.
    if (CamTrf) GetNode()->SetRotation(CamTrf->Rotation());
}

void WorldStatBar::SetStatBarActive(bool on) {
    if (on == isSetActive) return;
    // Only the children are switched, so the bar's own node is left as it is and can bring them
    // back.
    for (const Ref<Node>& child : Children) child->SetActive(on);
    isSetActive = on;
}

}  // namespace game
