#pragma once

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

/// The interface. Its world space is the screen: a node's position is its pivot in pixels from the bottom left, its
/// local position is in canvas units from the parent's pivot, and a positive roll turns it counter-clockwise.
/// Later nodes draw over earlier ones. Move a node between parents with `Keep::LocalPose` to keep its layout.
namespace engine::ui {

/// A node's rectangle, anchored in its parent's. The node's local position and the anchored position are two views of
/// one thing: writing either changes the other.
class Rect final : public Component {
public:
    /// Shares of the parent's rectangle. Equal anchors pin a point; different ones stretch. Centred at first.
    Vec2 AnchorMin() const;
    Vec2 AnchorMax() const;
    void SetAnchors(Vec2 min, Vec2 max);
    /// The share of its own rectangle that the node stands on.
    Vec2 Pivot() const;
    void SetPivot(Vec2 value);
    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    /// Its size less the span of its anchors; so, for pinned anchors, its size.
    Vec2 SizeOffset() const;
    void SetSizeOffset(Vec2 value);
    /// From each anchor to the matching corner.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);

    Vec2 Size() const;
    /// Around the pivot, in its own units.
    Rect2 LocalRect() const;
    /// The upright box around it, in pixels.
    Rect2 ScreenRect() const;
    bool ContainsScreenPoint(Vec2 point) const;

    /// Brings its node and the rectangles below in line with the parent, or for a canvas with the screen.
    void Refresh() const;

    int CallOrder() const override { return Groundwork; }
    void OnEnable() override { Refresh(); }
    void OnTreeChanged() override { Refresh(); }

private:
    void Place(Rect2 parent) const;
    void AdoptNodePosition(Rect2 parent) const;
    Rect2 ParentRect() const;
    Vec2 AnchorPoint(Rect2 parent) const;

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeOffset{100};
    mutable Vec2 anchoredPosition{};
    mutable Vec2 placedAt{};  ///< The local position given to the node last; any other was written from outside.
    mutable Rect2 local;
};

/// The root of an interface. It fills the screen and scales so that the reference size always fits.
/// While disabled it neither draws nor takes pointers.
class Canvas final : public Component {
public:
    Vec2 ReferenceSize{1920, 1080};
    int Order = 0;  ///< Higher is on top.

    /// Pixels per unit.
    float ScaleFactor() const;

    /// Early, so that others are created with their rectangles in place.
    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;
};

/// A child of the node that roots a canvas of that order, with its rectangle.
Ref<Node> AddCanvas(Ref<Node> parent, std::string name, int order = 0);

/// Keeps a small piece of the interface, such as a key cap, tall enough on the screen to read: where the interface is
/// drawn so small that it would stand less than `MinPixels` high, it grows about its pivot until it does.
class LegibleSize final : public Component {
public:
    /// How a key cap is drawn wherever it shows: its height and letters in the interface's units, and the least
    /// pixels it stands on any screen.
    static constexpr float KeyCapHeight = 28;
    static constexpr float KeyCapLetters = 19;
    static constexpr float KeyCapMinPixels = 17;
    /// The least pixels across that a small button stands, so that a finger or the mouse still finds it.
    static constexpr float ButtonMinPixels = 32;

    float Height = KeyCapHeight;  ///< In the interface's own units.
    float MinPixels = KeyCapMinPixels;

    void OnFrame() override;

private:
    float placedFor = -1;  ///< Pixels for each unit at the last fitting.
};

/// Fades or locks a subtree. Clips drive its alpha.
class Group final : public Component, public AnimatedValue {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool TakesPointers = true;

    float GetAnimatedValue() const override { return Alpha; }
    void SetAnimatedValue(float value) override { Alpha = value; }
};

/// Cuts the drawing and the pointer targets below it to its rectangle.
class ClipArea final : public Component {};

}  // namespace engine::ui
