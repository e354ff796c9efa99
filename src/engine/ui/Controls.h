#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Pointer.h"

namespace engine::ui {

/// A control that shows hover, press and lock by shading a graphic as it is drawn; the graphic's tint is left alone.
class Control : public Component, public PointerHandler {
public:
    bool Interactable = true;
    Ref<Graphic> Face;  ///< Its own node's graphic when empty.

    /// Interactable, as are the groups above it.
    bool IsUsable() const;
};

class Button final : public Control {
public:
    Event<> Clicked;

    /// Clicks it from code, if it is live and usable.
    void Click();

    void OnClick(const Pointer&) override { Click(); }
};

class Toggle final : public Control {
public:
    Event<bool> Changed;
    Ref<Node> OnMark;   ///< Shown while on.
    Ref<Node> OffMark;  ///< Shown while off.

    bool IsOn() const;
    /// Raises `Changed` on a real change.
    void SetOn(bool value);
    void SetOnQuietly(bool value);

    void OnClick(const Pointer&) override;
    void OnEnable() override { SetOnQuietly(on); }

private:
    bool on = false;
};

/// A horizontal slider or scroll bar; when not interactable, a gauge.
class Slider final : public Control {
public:
    Event<float> Changed;
    Ref<Rect> FillRect;    ///< Stretched over the value's share of its parent.
    Ref<Rect> HandleRect;  ///< Anchored at that share of its parent.
    bool WholeNumbers = false;

    float Min() const;
    float Max() const;
    /// These clamp the value quietly.
    void SetRange(float min, float max);
    void SetMax(float max) { SetRange(Min(), max); }
    float Value() const;
    float Share() const;
    /// Clamps, and raises `Changed` on a real change.
    void SetValue(float value);
    void SetValueQuietly(float value);

    void OnPointerDown(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    bool KeepsDrags() const override { return true; }
    void OnEnable() override { SetValueQuietly(current); }

private:
    float low = 0;
    float high = 1;
    float current = 0;
};

/// Writes a number, rounded and read each frame, into the text on its own node, so that a player reads what he set.
class Figure final : public Component {
public:
    std::function<float()> Reading;
    std::string Unit;  ///< Written after the number, as in "450 m".

    void OnFrame() override;

private:
    std::optional<long> shown;
};

/// Moves its content inside the content's parent by drag or mouse wheel, with momentum.
class ScrollList final : public Component, public PointerHandler {
public:
    Ref<Rect> Content;
    bool Horizontal = false;
    bool Vertical = true;

    /// 0..1 on each axis, from the left and from the top.
    Vec2 ScrollShare() const;
    /// Scrolls just far enough to show a node of the content.
    void Reveal(Ref<Node> item);

    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& pointer) override;
    void OnFrame() override;
    void OnDisable() override;
    void ScrollByWheel(float notches);

private:
    /// How far the content is scrolled from the left and the top, and how far it can be.
    Vec2 Offset() const;
    Vec2 Range() const;
    void ScrollTo(Vec2 offset);

    Vec2 velocity{};
    bool dragged = false;
};

}  // namespace engine::ui
