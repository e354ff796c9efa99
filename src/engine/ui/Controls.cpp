/*
 * Turns pointer events and calls from code into state, and shows that state by moving rects,
 * switching marks or writing text. The setters of Toggle and Slider go through their quiet forms,
 * which update the visuals, and raise Changed only afterwards, so a listener finds the new state
 * in place. ScrollList stores no offset: it measures one from the rects each time, and every
 * scroll ends in ScrollTo, which keeps it in range.
 */
#include "engine/ui/Controls.h"

#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {
namespace {

constexpr float WheelStep = 120;    ///< Canvas units for each notch.
constexpr float GlideFriction = 5;  ///< Per second.
constexpr float RestingSpeed = 5;   ///< Canvas units per second.

Ref<Rect> ParentRectOf(Ref<Rect> rect) { return rect->GetNode()->Parent()->Get<Rect>(); }

}  // namespace

bool Control::IsUsable() const {
    for (Ref<Node> node = GetNode(); node; node = node->Parent()) {
        // One enabled group that is not interactable, at any height above, locks the control; a
        // disabled group has no say.
        if (const auto group = node->Get<Group>(); group && group->Enabled() && !group->Interactable) return false;
    }
    return Interactable;
}

void Button::Click() {
    if (IsLive() && IsUsable()) Clicked.Raise();
}

bool Toggle::IsOn() const { return on; }

void Toggle::SetOn(bool value) {
    if (value == on) return;
    SetOnQuietly(value);
    Changed.Raise(value);
}

void Toggle::SetOnQuietly(bool value) {
    on = value;
    if (OnMark) OnMark->SetActive(on);
    if (OffMark) OffMark->SetActive(!on);
}

void Toggle::OnClick(const Pointer&) {
    if (IsUsable()) SetOn(!on);
}

float Slider::Min() const { return low; }
float Slider::Max() const { return high; }
float Slider::Value() const { return current; }
float Slider::Share() const { return InverseLerp(low, high, current); }

void Slider::SetRange(float min, float max) {
    low = min;
    high = max;
    SetValueQuietly(current);
}

void Slider::SetValue(float value) {
    const float before = current;
    SetValueQuietly(value);
    if (current != before) Changed.Raise(current);
}

void Slider::SetValueQuietly(float value) {
    // NaN becomes the low end. Rounding comes before clamping, so the limits win: in a range of 0
    // to 2.5, 2.6 rounds to 3 and ends at 2.5.
    current = std::isnan(value) ? low : Clamp(WholeNumbers ? std::round(value) : value, low, high);
    if (FillRect) FillRect->SetAnchors({0, 0}, {Share(), 1});
    if (HandleRect) HandleRect->SetAnchors({Share(), HandleRect->AnchorMin().y}, {Share(), HandleRect->AnchorMax().y});
}

void Slider::OnPointerDown(const Pointer& pointer) { OnDrag(pointer); }

void Slider::OnDrag(const Pointer& pointer) {
    if (!IsUsable()) return;
    // The handle moves within its parent, so that is the track; without a handle it is the
    // slider's own rect.
    const Rect2 track = (HandleRect ? ParentRectOf(HandleRect) : GetNode()->Get<Rect>())->ScreenRect();
    SetValue(Lerp(low, high, InverseLerp(track.Min.x, track.Max().x, pointer.Position.x)));
}

Vec2 ScrollList::Range() const { return glm::max(Content->Size() - ParentRectOf(Content)->Size(), Vec2(0)); }

Vec2 ScrollList::Offset() const {
    const Rect2 view = ParentRectOf(Content)->LocalRect();
    const Rect2 content = Content->LocalRect();
    const Vec2 at = Content->GetNode()->LocalPosition();
    return {view.Min.x - (at.x + content.Min.x), at.y + content.Max().y - view.Max().y};
}

void ScrollList::ScrollTo(Vec2 offset) {
    // A greater offset moves the content left or up, hence the signs. An axis that is switched off
    // is multiplied by zero and stays put.
    const Vec2 move = (glm::clamp(offset, Vec2(0), Range()) - Offset()) * Vec2(-float(Horizontal), float(Vertical));
    if (Length(move) > 0.01f) Content->SetAnchoredPosition(Content->AnchoredPosition() + move);
}

Vec2 ScrollList::ScrollShare() const {
    return {InverseLerp(0, Range().x, Offset().x), InverseLerp(0, Range().y, Offset().y)};
}

void ScrollList::Reveal(Ref<Node> item) {
    const Rect2 view = ParentRectOf(Content)->ScreenRect();
    const Rect2 wanted = item->Get<Rect>()->ScreenRect();
    // If the view spans 100 to 500 in y and the item 40 to 90, this gives -60, which the flip
    // below turns into scrolling 60 further down.
    const Vec2 beyond = glm::min(wanted.Min - view.Min, Vec2(0)) + glm::max(wanted.Max() - view.Max(), Vec2(0));
    velocity = {};
    ScrollTo(Offset() + beyond * Vec2(1, -1) / GetNode()->Scale().x);
}

void ScrollList::OnDrag(const Pointer& pointer) {
    const Vec2 move = pointer.Delta * Vec2(-1, 1) / GetNode()->Scale().x;
    dragged = true;
    // Averaging with the last speed evens out jerky moves before the glide.
    velocity = Lerp(velocity, move / Time::RealDelta(), 0.5f);
    ScrollTo(Offset() + move);
}

void ScrollList::OnDragEnd(const Pointer&) { dragged = false; }

void ScrollList::ScrollByWheel(float notches) {
    velocity = {};
    ScrollTo(Offset() - (Vertical ? Vec2(0, notches) : Vec2(notches, 0)) * WheelStep);
}

void ScrollList::OnFrame() {
    if (!Content) return;
    // The exponential makes the glide slow down alike at any frame rate. This also runs during a
    // drag, so holding still before letting go uses up the momentum.
    velocity *= Length(velocity) > RestingSpeed ? std::exp(-GlideFriction * Time::RealDelta()) : 0;
    // Even without speed this call matters: it brings the content back into range after a change
    // of size.
    ScrollTo(Offset() + (dragged ? Vec2(0) : velocity * Time::RealDelta()));
}

void ScrollList::OnDisable() {
    velocity = {};
    dragged = false;
}

void Figure::OnFrame() {
    const auto text = GetNode()->Get<Text>();
    if (!Reading || !text) return;
    const long value = std::lround(Reading());
    // `shown` starts empty and equals no number, so the first reading is written even if it is 0.
    if (std::exchange(shown, value) == value) return;
    text->Content = std::to_string(value) + Unit;
}

}  // namespace engine::ui
