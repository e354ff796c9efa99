#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

/// A widget that mirrors a `CharacterStat`.
class CharacterStatDisplay : public engine::Component {
public:
    bool DoSlowUpdate = false;    ///< Also refreshes by itself,
    float SlowUpdateRate = 0.5f;  ///< every so many seconds.

    void Setup(float newMax, float newCurrent);
    void SetCurrent(float value);
    /// Ignores a maximum of 0 or less.
    void SetMax(float value);

    virtual void UpdateDisplayValue() = 0;
    /// Draws the eye to a change, or to a cost that could not be paid.
    virtual void OnChanged(float /*amount*/) {}

    void OnCreate() override;

protected:
    float current = 0;
    float max = 100;
};

/// A gauge on the slider of its node, which blinks on a change.
class StatBar : public CharacterStatDisplay {
public:
    bool DoSetColor = false;
    engine::Color BarColor = engine::colors::White;
    float fillAmountPercent = 1;  ///< The slider's value when full.
    bool DoBlink = true;
    /// Takes the trigger "Blink" and shares a node with the image that blinks. Looked up among the children when empty.
    engine::Ref<engine::Animator> BlinkingAnimator;

    /// A hidden bar blinks when it is next shown.
    void Blink(engine::Color color);
    void BlinkRed() { Blink(engine::colors::Red); }
    void BlinkGreen() { Blink(engine::colors::Green); }

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Ref<engine::ui::Slider> Slider();
    void ColorFill();

    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Image> blinkingImage;
    bool delayedBlink = false;
};

/// A whole number in the text of its node.
class StatText : public CharacterStatDisplay {
public:
    void UpdateDisplayValue() override;

private:
    engine::Ref<engine::ui::Text> text;
};

/// A bar that floats above a character, shown only while the value is neither full nor empty.
class WorldStatBar : public CharacterStatDisplay {
public:
    engine::Ref<engine::Node> SpriteFrontTrf;  ///< Scaled along x to the fill.
    // When left empty these are the main camera, the first text below and the node's children.
    engine::Ref<engine::Node> CamTrf;
    engine::Ref<engine::WorldText> Text;
    std::vector<engine::Ref<engine::Node>> Children;

    void SetStatBarActive(bool on);

    void UpdateDisplayValue() override;
    void OnStart() override { FindParts(); }

private:
    void FindParts();

    bool isSetActive = true;
};

}  // namespace game
