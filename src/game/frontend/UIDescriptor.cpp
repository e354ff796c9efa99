/*
 * Shows one shared tooltip next to a given element and hides it after a delay. ShowInfo makes the
 * box a child of the source, so the placement is worked out relative to that element.
 */
#include "game/frontend/UIDescriptor.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

using namespace engine;

namespace game {

Ref<UIDescriptor> UIDescriptor::Instance() { return SceneInstance<UIDescriptor>::Get(); }

void UIDescriptor::OnCreate() { SceneInstance<UIDescriptor>::Set(this); }

void UIDescriptor::ShowInfo(Ref<ui::Rect> source, const std::string& description, float shownTime) {
    Node& self = *GetNode();
    self.SetParent(source->GetNode(), Keep::LocalPose);
    self.SetLocalScale(Vec3(1));
    Container->SetActive(true);
    DescriptionText->Content = description;

    // Corner to corner with the source, on the side of the screen's middle.
    const Vec2 toMiddle = Platform::ScreenSize() / 2.0f - Vec2(source->GetNode()->Position());
    // Half of both sizes puts the centres just far enough apart: a 200x60 box and a 100x40 source
    // give 150 and 50.
    const Vec2 apart = (self.Get<ui::Rect>()->Size() + source->Size()) / 2.0f;
    self.SetLocalPosition({Sign(toMiddle.x) * apart.x, Sign(toMiddle.y) * apart.y, 0});

    // The earlier countdown must stop first, or it would close this newer tooltip too soon.
    StopAllRoutines();
    StartRoutine(HideAfter(shownTime));
}

void UIDescriptor::HideInfo() {
    Container->SetActive(false);
    StopAllRoutines();
}

Routine UIDescriptor::HideAfter(float seconds) {
    co_await RealSeconds(seconds);
    HideInfo();
}

}  // namespace game
