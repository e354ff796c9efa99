#pragma once

#include "game/input/layout/BaseControl.h"

namespace game {

/// A control for fingers that start in its rectangle.
class Gesture : public BaseControl {
public:
    float Sensitivity = 1;

    void Init() override;

protected:
    void Describe(ControlMap& map) override;
    void DrawArea(std::string_view label) const;
    void LetGo();
    /// Takes fingers until it has two, and is then `Active`.
    void PickUpPair(const TouchProcessor& touches);
    /// From the first finger to the second.
    engine::Vec2 Span(const TouchProcessor& touches) const;
};

/// A pinch.
class Zoom : public Gesture {
public:
    bool ReverseZoom = false;

    float ZoomDelta = 0;  ///< Positive while the fingers close.

    ControlType Type() const override { return ControlType::Zoom; }
    void GameUpdate(const TouchProcessor& touches) override;
    void Draw(const TouchProcessor&) const override { DrawArea("Zoom area"); }

private:
    void Describe(ControlMap& map) override;

    float lastDistance = 0;
};

/// A twist of two fingers.
class Rotate : public Gesture {
public:
    float RotateAngle = 0;  ///< Positive counter-clockwise.

    ControlType Type() const override { return ControlType::Rotate; }
    void GameUpdate(const TouchProcessor& touches) override;
    void Draw(const TouchProcessor&) const override { DrawArea("Rotate area"); }

private:
    std::optional<float> lastAngle;  ///< Radians.
};

/// A drag with one finger, or with two that move the same way.
class Pan : public Gesture {
public:
    bool DoublePan = true;

    engine::Vec2 PanPosition{};  ///< Pixels.

    /// One finger pans at once; two must first move together for some frames.
    bool IsPanning() const { return Active && operations >= OperationsToPan; }

    ControlType Type() const override { return ControlType::Pan; }
    void GameUpdate(const TouchProcessor& touches) override;
    void Draw(const TouchProcessor&) const override { DrawArea("Pan area"); }

private:
    static constexpr int OperationsToPan = 4;

    void Describe(ControlMap& map) override;
    void CountOperations();
    void TrackFingers(const SimTouch& first, const SimTouch& second);
    void JudgePair(engine::Vec2 first, engine::Vec2 second);

    int operations = 0;  ///< Recent frames in which it moved.
    bool operating = false;
    float operationTimer = 0;
    float negTimeout = 0;   ///< Seconds for which a pinch still blocks it.
    engine::Vec2 offset{};  ///< Keeps the point in place when the second finger takes over.
    engine::Vec2 start0{};  ///< These trail the fingers, to tell their directions.
    engine::Vec2 start1{};
};

}  // namespace game
