/*
 * Draws a mark as flat sprites under the map's world space, apart from the marked node itself. The
 * icon is made on first need and put back over its node in each frame while the mark is drawn;
 * after animation, the small map may swap it for an arrow on the rim. Two switches work side by
 * side: alpha hides the whole mark, while the activity of the sprites' nodes chooses between icon
 * and arrow. Metro marks add a collider and a button to the icon, through which taps come back to
 * them.
 */
#include "game/world/map/MarkForMiniMap.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/core/Layers.h"
#include "game/vehicles/traffic/MetroManager.h"
#include "game/vehicles/traffic/MetroPanel.h"
#include "game/world/map/MiniMap.h"

using namespace engine;

namespace game {

namespace {

constexpr float MarkVisibleOffset = 13;  // Metres from the small map's edge to its ring of arrows.
constexpr float ScaleCounterReduction = 8;
constexpr float ArrowUnit = 0.2f;  // Metres for each unit of an arrow's scale.
constexpr float ColliderScaleRate = 2;

/// Flat on the map, with the picture's top toward a heading.
Quat Lying(float yaw) { return FromEuler(90, yaw, 0); }

}  // namespace

void MarkForMiniMap::OnCreate() { EnsureIcon(); }

// Callers may need the icon before OnCreate has run, so this sets up whatever is missing. The map
// and the height must be known before DrawIcon, because MakeSprite uses both.
Ref<SpriteRenderer> MarkForMiniMap::EnsureIcon() {
    if (drawedIconSprite) return drawedIconSprite;
    miniMap = MiniMap::Instance();
    // With a small map of 120 m this is 107 m, the distance past which the arrow can take over.
    visibleRange = miniMap->MiniMapOrthographicSize - MarkVisibleOffset;
    // The extra metre keeps an icon with a SortLayer of 0 above the map's plane, which lies at the
    // height of the world space.
    iconY = SortLayer + miniMap->WorldSpace->GetNode()->Position().y + 1;
    DrawIcon();
    return drawedIconSprite;
}

Ref<SpriteRenderer> MarkForMiniMap::MakeSprite(const char* name, SpritePtr picture, float scale) const {
    const Ref<Node> node = miniMap->WorldSpace->GetNode()->AddChild(name);
    node->SetLayer(layers::MiniMap);
    node->SetPose(OnMap(GetNode()->Position()), Lying(0));
    node->SetLocalScale(Vec3(scale));
    const auto sprite = node->Add<SpriteRenderer>();
    sprite->Picture = std::move(picture);
    sprite->Tint = Color;
    sprite->CastsShadow = false;
    return sprite;
}

void MarkForMiniMap::DrawIcon() {
    drawedIconSprite = MakeSprite("MapIcon", IconImage, IconScale);
    drawing = true;
}

// Works through alpha and leaves the nodes' activity alone, since DrawArrow uses that to swap icon
// and arrow.
void MarkForMiniMap::SetDrawing(bool value) {
    drawing = value;
    for (const auto& sprite : {drawedIconSprite, drawedArrowSprite}) {
        if (sprite) sprite->Tint = Color.WithAlpha(value ? 1 : 0);
    }
}

void MarkForMiniMap::OnEnable() { ShowIcon(); }

void MarkForMiniMap::OnDisable() { HideIcon(); }

void MarkForMiniMap::OnDestroy() {
    if (drawedIconSprite) Destroy(drawedIconSprite->GetNode());
}

void MarkForMiniMap::OnFrame() {
    if (!drawedIconSprite) return;
    // Starts again from the true place in each frame, which takes back any shift that
    // MiniMap::SpreadMarks gave the icon.
    if (drawing) drawedIconSprite->GetNode()->SetPosition(OnMap(GetNode()->Position()));
    ScaleControll();
}

void MarkForMiniMap::ScaleControll() {
    // On the full map, a size of 550 adds 68.75, so an IconScale of 20 becomes 88.75. On the small
    // map nothing is added.
    const float growth = miniMap->IsFullScreen ? miniMap->MiniMapCamera->OrthographicSize / ScaleCounterReduction : 0;
    drawedIconSprite->GetNode()->SetLocalScale(Vec3(IconScale + growth));
}

void MarkForMiniMap::OnAfterAnimation() {
    if (!ArrowImage || !miniMap || !miniMap->Target) return;
    const Vec3 from = miniMap->Target->Position();
    const Vec3 toMark = Flat(GetNode()->Position() - from);
    const float distance = Length(toMark);
    // With FullMapArrow off, a NotFullMapVisibleRange of 300 and a visible range of 107, the arrow
    // shows for marks between 107 and 300 m away.
    const bool onRim =
        distance > visibleRange && !miniMap->IsFullScreen && (FullMapArrow || distance < NotFullMapVisibleRange);
    // Called with false as well, since that is what brings the icon back once the mark is in view
    // or the map is full.
    DrawArrow(from + Normalized(toMark) * visibleRange, onRim);
}

void MarkForMiniMap::DrawArrow(Vec3 position, bool draw) {
    if (!drawing) return;
    const Ref<Node> icon = EnsureIcon()->GetNode();
    // An ArrowScale of 90 makes 90 * 0.2 = 18 m.
    if (!drawedArrowSprite) drawedArrowSprite = MakeSprite("ArrowIcon", ArrowImage, ArrowScale * ArrowUnit);
    const Ref<Node> arrow = drawedArrowSprite->GetNode();
    // The heading runs from the arrow's own place on the rim to the mark.
    if (draw) arrow->SetPose(OnMap(position), Lying(RotateArrow ? Yaw(GetNode()->Position() - position) : 0));
    arrow->SetActive(draw);
    icon->SetActive(!draw);
}

void MarkForMiniMap::RotateIcon(Vec3 eulerRotation) { EnsureIcon()->GetNode()->SetRotation(Lying(eulerRotation.y)); }

void MetroMarkForMiniMap::DrawIcon() {
    MarkForMiniMap::DrawIcon();
    const Ref<Node> icon = Icon()->GetNode();
    // Twice the icon's width and height, so that a tap just beside the picture still counts. The
    // ray of MiniMap::MarkOnClick has to hit this node, because it looks for the button here.
    icon->Add<BoxCollider>(Vec3(Icon()->Size * ColliderScaleRate, 0.01f));
    icon->Add<MarkButton>()->Init(this);
}

void MetroMarkForMiniMap::MarckOnClick() {
    const auto metro = MetroManager::Instance();
    if (!metro || !metro->InMetro) return;
    // The first tap on a station makes it the terminus; a second tap on the same one sets off. A
    // tap on another station in between only moves the choice.
    if (metro->TerminusMetro == MainMetro) {
        metro->TakeTheSubway();
    } else {
        metro->TerminusMetro = MainMetro;
    }
    MetroPanel::Instance()->CheckSelected();
}

bool MetroMarkForMiniMap::TakesClicks() const {
    const auto metro = SceneInstance<MetroManager>::Get();
    return metro && metro->InMetro && metro->CurrentMetro != MainMetro;
}

void MetroMarkForMiniMap::Select() { EnsureIcon()->Tint = colors::Green; }

void MetroMarkForMiniMap::SetCurrent() { EnsureIcon()->Tint = colors::Yellow + colors::Red; }

void MetroMarkForMiniMap::DisableSelected() { EnsureIcon()->Tint = colors::White; }

void MetroMarkForMiniMap::SetNormalSprite() {
    // Comes first because it makes the icon if there is none yet, and the next line uses Icon()
    // unchecked.
    SetMetroSprite(IconImage);
    Icon()->GetNode()->SetLocalScale(Vec3(IconScale));
    DisableSelected();
}

void MetroMarkForMiniMap::SetMetroSprite(SpritePtr sprite) { EnsureIcon()->Picture = std::move(sprite); }

}  // namespace game
