/*
 * Turns touches on the full map into calls on the map and into a zoom axis, and places a shortcut
 * control beside a mark. A press, its drags and its release share the touching flag: a drag too
 * far, the long press itself or the release clears it, so one press drops the user's mark at most
 * once. Points reach the map as metres from the centre of its view.
 */
#include "game/world/map/MapTouchAreas.h"

#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/ui/Rect.h"
#include "game/input/VirtualInputRegistry.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/map/MiniMap.h"

using namespace engine;

namespace game {

namespace {

constexpr float DraggingTolerance = 10;  // Pixels.
constexpr float TouchTimePerFrame = 0.01f;
// The long press is counted in frames at this rate, so that it lasts as long when frames come slowly.
constexpr float NominalFrameRate = 60;

}  // namespace

Vec3 TouchPadForUserMark::OffsetOf(Vec2 screenPoint) const {
    const Rect2 area = GetNode()->Get<ui::Rect>()->ScreenRect();
    // OrthographicSize is half the view's height in metres, hence the 2. With a size of 550 and an
    // area 1100 pixels high, a pixel is one metre, and a tap 100 pixels right of the centre gives
    // (100, 0, 0).
    const float metresPerPixel = 2 * MiniMap::Instance()->MiniMapCamera->OrthographicSize / area.Size.y;
    const Vec2 offset = (screenPoint - area.Center()) * metresPerPixel;
    return {offset.x, 0, offset.y};
}

void TouchPadForUserMark::OnPointerDown(const ui::Pointer& pointer) {
    lastPointerPosition = pointer.Position;
    lastMarkPosition = OffsetOf(pointer.Position);
    touchTimer = 0;
    touching = true;
}

void TouchPadForUserMark::OnDrag(const ui::Pointer& pointer) {
    // Measured from where the press began, so a slow drift adds up over many small drags.
    if (Distance(pointer.Position, lastPointerPosition) > DraggingTolerance) touching = false;
}

void TouchPadForUserMark::OnPointerUp(const ui::Pointer& pointer) {
    touching = false;
    MiniMap::Instance()->MarkOnClick(OffsetOf(pointer.Position));
}

void TouchPadForUserMark::OnFrame() {
    if (!touching) return;
    // Adds 0.01 * 60 = 0.6 a second at any frame rate, so a TouchTime of 1 is reached after 1.67
    // s.
    touchTimer += TouchTimePerFrame * NominalFrameRate * Time::RealDelta();
    if (touchTimer < TouchTime) return;
    touching = false;
    MiniMap::Instance()->LocateUserMark(lastMarkPosition);
}

void MarkShortcut::OnAfterAnimation() {
    const Ref<SpriteRenderer> icon = Mark && Mark->IsDrawing() && Mark->TakesClicks() ? Mark->Icon() : nullptr;
    const Ref<Camera> lens = MiniMap::Instance()->MiniMapCamera;
    // Without an icon, -1 fails the test for inside, so the icon is not read further down.
    const Vec3 share = icon ? lens->WorldToViewport(icon->GetNode()->Position()) : Vec3(-1);
    const bool inside = share.x >= 0 && share.x <= 1 && share.y >= 0 && share.y <= 1;
    Control->SetActive(inside);
    if (!inside) return;
    const Vec2 picture = GetNode()->Get<ui::Rect>()->Size();
    const float metres = icon->GetNode()->LocalScale().x * icon->Size.x;
    // Half the icon's width as a share of the view's height, in units of the picture. An icon 40 m
    // wide, a size of 500 and a picture 1000 high give 20, and the default Corner then stands 15
    // right and 15 down.
    const float radius = metres / 2 / (2 * lens->OrthographicSize) * picture.y;
    Control->Get<ui::Rect>()->SetAnchoredPosition(Vec2(share) * picture + Corner * radius);
}

void ZoomPinch::OnEnable() { zoomAxis = VirtualInputRegistry::VirtualAxis::Create(AxisName); }

void ZoomPinch::OnDisable() {
    touching = false;
    zoomAxis->Remove();
}

void ZoomPinch::OnFrame() {
    const auto& fingers = Devices::Touches();
    float closedBy = 0;
    if (touching && fingers.size() == 2) {
        const Vec2 span = fingers[0].Position - fingers[1].Position;
        // Taking each finger's last move back gives the span of the frame before. Fingers now 100
        // apart that each moved 5 inward were 110 apart, which gives 10.
        closedBy = Length(span - fingers[0].Delta + fingers[1].Delta) - Length(span);
    }
    // Written in each frame, with 0 when there is no pinch, so that an old value does not go on
    // zooming.
    zoomAxis->Update(closedBy);
}

}  // namespace game
