/*
 * Reads pinches, twists and drags. Zoom and Rotate let go below two touches, take up fingers
 * through PickUpPair, and from the next frame on compare their Span with the stored distance or
 * angle. Pan works on slots 0 and 1 itself: it derives a point from them and keeps a decaying
 * count of frames in motion, which IsPanning holds against a threshold.
 */
#include "game/input/layout/Gestures.h"

#include "engine/scene/Time.h"
#include "engine/ui/Overlay.h"
#include "game/input/layout/ControlMap.h"

using namespace engine;

namespace game {
namespace {

constexpr int GesturePriority = 2;
constexpr float TrailRate = 10;  ///< Per second.
constexpr float ZoomPerPixel = 0.01f;
constexpr float TurnPerRadian = 20;
constexpr float TwistEaseRate = 2;  ///< Per second.
constexpr int MostOperations = 20;
constexpr float OperationLifetime = 0.1f;  ///< Seconds.
// About 37 degrees between the two directions.
constexpr float SameWayCosine = 0.8f;
constexpr float PinchBlock = 1;  ///< Seconds.

}  // namespace

void Gesture::Init() {
    // Stands in for BaseControl::Init and also clears the second index and Active.
    LetGo();
    Side = ControlSide::Arbitrary;
    Priority = GesturePriority;
}

void Gesture::Describe(ControlMap& map) {
    BaseControl::Describe(map);
    map.Member("Sensitivity", Sensitivity);
}

void Gesture::DrawArea(std::string_view label) const {
    if (!HideGUI) Overlay::Box(Area(), label);
}

void Gesture::LetGo() {
    Active = false;
    TouchIndex = TouchIndexAux = NoTouch;
}

void Gesture::PickUpPair(const TouchProcessor& touches) {
    for (int i = 0; i < touches.GetActiveTouchCount(); ++i) {
        // Judged by the start, so a finger that slides in from outside is not taken.
        if (!ContainPoint(touches.GetTouch(i).StartPosition)) continue;
        if (TouchIndex == NoTouch) {
            TouchIndex = i;
        } else if (TouchIndexAux == NoTouch) {
            TouchIndexAux = i;
        }
    }
    Active = TouchIndex != NoTouch && TouchIndexAux != NoTouch;
}

Vec2 Gesture::Span(const TouchProcessor& touches) const {
    // Needs both indices set, hence it is called only while Active.
    return touches.GetTouch(TouchIndexAux).Position - touches.GetTouch(TouchIndex).Position;
}

void Zoom::Describe(ControlMap& map) {
    Gesture::Describe(map);
    map.Member("ReverseZoom", ReverseZoom);
}

void Zoom::GameUpdate(const TouchProcessor& touches) {
    if (touches.GetActiveTouchCount() < 2) {
        LetGo();
        ZoomDelta = lastDistance = 0;
    } else if (Active) {
        // At 0.02 seconds a frame the share is 0.2: from 200 toward 150 pixels this gives 190, a
        // closing of 10 and, at Sensitivity 1, a ZoomDelta of 0.1.
        const float next = Lerp(lastDistance, Length(Span(touches)), TrailRate * Time::Delta());
        const float closing = lastDistance > 0 ? lastDistance - next : 0;
        ZoomDelta = (ReverseZoom ? -closing : closing) * ZoomPerPixel * Sensitivity;
        lastDistance = next;
    } else {
        PickUpPair(touches);
        // Starts from the true distance, so that the first measured frame shows no jump.
        if (Active) lastDistance = Length(Span(touches));
    }
}

void Rotate::GameUpdate(const TouchProcessor& touches) {
    if (touches.GetActiveTouchCount() < 2) {
        LetGo();
        lastAngle.reset();
        RotateAngle = 0;
    } else if (Active) {
        const Vec2 span = Span(touches);
        const float angle = std::atan2(span.y, span.x);
        // Takes the short way round: from 3.1 to -3.1 is a turn of about 0.08, not -6.2. Without a
        // last angle the turn is zero.
        const float turn = std::remainder(angle - lastAngle.value_or(angle), 2 * Pi);
        // Eases toward the current turn, so it sinks back to zero while the fingers rest instead
        // of adding up.
        RotateAngle = Lerp(RotateAngle, Sensitivity * turn * TurnPerRadian, TwistEaseRate * Time::Delta());
        lastAngle = angle;
    } else {
        PickUpPair(touches);
    }
}

void Pan::Describe(ControlMap& map) {
    Gesture::Describe(map);
    map.Member("DoublePan", DoublePan);
}

void Pan::GameUpdate(const TouchProcessor& touches) {
    // Has to run first, since it judges by the Active and `operating` that the last frame left.
    CountOperations();
    if (touches.GetActiveTouchCount() == 0) {
        LetGo();
        operating = false;
        PanPosition = offset = {};
        return;
    }
    TrackFingers(touches.GetTouch(0), touches.GetTouch(1));
    const int tracked = TouchIndex != NoTouch ? TouchIndex : TouchIndexAux;
    Active = tracked != NoTouch;
    if (!Active) return;

    const Vec2 point = touches.GetTouch(tracked).Position + offset;
    operating = point != PanPosition;
    if (TouchIndex == NoTouch || TouchIndexAux == NoTouch) {
        // Refilled each frame, so a lone finger pans despite the decay or a pinch block.
        operations = OperationsToPan;
    } else if (DoublePan) {
        JudgePair(touches.GetTouch(0).Position, touches.GetTouch(1).Position);
    } else {
        operations = 0;
    }
    PanPosition = point;
}

void Pan::CountOperations() {
    if (!Active) {
        operationTimer = 0;
        operations = 0;
        return;
    }
    // The cap limits how long a two-finger pan outlasts its movement: from 20 it takes 17 drops,
    // each after more than 0.1 seconds, to fall below 4.
    if (operating) operations = std::min(operations + 1, MostOperations);
    operationTimer += Time::Delta();
    if (operationTimer > OperationLifetime) {
        operationTimer = 0;
        operations = std::max(operations - 1, 0);
    }
    negTimeout -= Time::Delta();
    if (negTimeout > 0) operations = 0;
}

// It is the first finger's start that admits the second, wherever that lands.
void Pan::TrackFingers(const SimTouch& first, const SimTouch& second) {
    const auto lands = [&](const SimTouch& touch) {
        return touch.Status == TouchStatus::Start && ContainPoint(first.StartPosition);
    };
    if (first.Status == TouchStatus::End) {
        TouchIndex = NoTouch;
        // With the first finger at (100, 100) and the second at (300, 100) the offset is (-200,
        // 0), so the point stays at (100, 100).
        if (TouchIndexAux != NoTouch) offset = first.Position - second.Position;
    } else if (lands(first)) {
        TouchIndex = 0;
        offset = {};
    }
    if (second.Status == TouchStatus::End) TouchIndexAux = NoTouch;
    if (lands(second)) TouchIndexAux = 1;
    if (lands(first) || lands(second)) {
        start0 = first.Position;
        start1 = second.Position;
    }
}

void Pan::JudgePair(Vec2 first, Vec2 second) {
    const auto startOver = [&] {
        start0 = first;
        start1 = second;
        offset = {};
    };
    // While blocked, the trails stay on the fingers, so no old direction counts afterwards.
    if (negTimeout > 0) {
        operating = false;
        return startOver();
    }
    start0 = Lerp(start0, first, TrailRate * Time::Delta());
    start1 = Lerp(start1, second, TrailRate * Time::Delta());
    if (offset != Vec2(0)) offset = start0 - start1;
    // A cosine: 1 for the same direction, 0 for a right angle, -1 for opposite ones. Below 0.8 the
    // frame does not count as movement; below 0 it also starts the pinch block.
    const float agreement = Dot(Normalized(first - start0), Normalized(second - start1));
    if (agreement < SameWayCosine) operating = false;
    if (agreement < 0) negTimeout = PinchBlock;
    if (operations == 0) startOver();
}

}  // namespace game
