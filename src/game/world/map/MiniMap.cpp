/*
 * Runs the map as a camera over a textured plane, with the marks' icons lying between the two. In
 * each frame the node, and the camera with it, either follows the target or moves by the pan axes,
 * while zooming changes the camera's orthographic size. After animation, the full map takes the
 * icons from where their marks put them, moves them apart and pulls cut ones into view. Taps
 * arrive as offsets from the view's centre and become rays straight down, which hit an icon's
 * collider or the plane.
 */
#include "game/world/map/MiniMap.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "game/core/Layers.h"
#include "game/input/VirtualInputRegistry.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/world/Gizmos.h"
#include "game/world/map/MarkForMiniMap.h"

using namespace engine;

namespace game {

namespace {

constexpr float AdditionalBorderSize = 1000;  // Metres beyond the city that the full map can show.
constexpr float PlaneSide = 10;               // Of the plane primitive.
constexpr char HorizontalScrollAxis[] = "Horizontal_Map";
constexpr char VerticalScrollAxis[] = "Vertical_Map";
constexpr char ZoomAxis[] = "MapZoom";
// Metres within which the hero stands at a marked place, as at a station's platform or on its stairs.
constexpr float AtPlace = 12;

void TurnLike(Ref<ui::Image> icon, Ref<Node> subject) {
    // A heading becomes a turn the other way about the picture's z axis: 90 gives -90.
    if (icon && subject) icon->GetNode()->SetLocalEuler({0, 0, -subject->Euler().y});
}

}  // namespace

void WorldSpaceForMiniMap::DrawGizmos() const {
    OutlineBox(GetNode()->Position(), {Size.x, 0, Size.y}, {}, GizmoColor);
}

Ref<MiniMap> MiniMap::Instance() { return SceneInstance<MiniMap>::Require("MiniMap"); }

void MiniMap::OnCreate() {
    if (!SceneInstance<MiniMap>::Get()) SceneInstance<MiniMap>::Set(this);
    MiniMapCamera->OrthographicSize = MiniMapOrthographicSize;
    MiniMapCamera->Layers = LayerMask{layers::MiniMap};
    // The map starts small, and this mark belongs to the full map; ChangeMapSize shows it there.
    if (PlayerMark) PlayerMark->SetActive(false);
    CreateMapPlane();
}

void MiniMap::CreateMapPlane() {
    planeMaterial = Share(Material{.Name = "Map",
                                   .Tint = tintColor,
                                   .Picture = MapTexture,
                                   .Emission = emessiveColor,
                                   .Lit = false,
                                   .Fogged = false});
    const Ref<Node> plane = WorldSpace->GetNode()->AddChild("MapPlane");
    plane->SetLayer(layers::MiniMap);
    plane->SetLocalEuler({0, 180, 0});
    // The primitive is 10 m on a side, so an extent of 1000 m needs a scale of 100.
    plane->SetLocalScale({WorldSpace->Size.x / PlaneSide, 0.1f, WorldSpace->Size.y / PlaneSide});
    plane->Add<MeshRenderer>(primitives::Plane(), planeMaterial)->CastsShadow = false;
    // The box reaches from -1 to 0 in local height, so its top is level with the picture and a ray
    // that lands on the map stops at the picture's surface.
    plane->Add<BoxCollider>(Vec3(PlaneSide, 1, PlaneSide), Vec3(0, -0.5f, 0));
}

void MiniMap::SetMapTexture(TexturePtr texture) {
    MapTexture = std::move(texture);
    // Before the plane exists there is no material to change; CreateMapPlane then takes MapTexture
    // from the field.
    if (planeMaterial) planeMaterial->Picture = MapTexture;
}

void MiniMap::ResetTarget() { Target = PlayerManager::Instance()->Player->GetNode(); }

void MiniMap::OnFrame() {
    if (!Target) return;
    if (IsFullScreen) {
        PanAndZoom();
    } else {
        FollowTarget();
    }
}

void MiniMap::OnAfterAnimation() {
    if (IsFullScreen) SpreadMarks();
}

void MiniMap::SpreadMarks() const {
    constexpr int Passes = 12;
    struct Placed {
        Ref<Node> Icon;
        Vec2 At;
        float Radius;
        bool Fixed;
        bool Hero = false;
        bool Mine = false;  ///< The user's own mark.
    };
    // The mark of the place where the hero is stays with his arrow, which stands beside it: pushed aside, it would
    // seem to be somewhere else. The user's own mark stays where it was put, too, even on another mark's icon; the
    // other moves aside.
    const auto heroIsAt = [this](const Ref<MarkForMiniMap>& mark) {
        if (UserMark && mark->GetNode() == UserMark) return true;
        // Height is left out of the distance, so a place far above or below the hero still counts
        // as his.
        return PlayerMark && (mark->GetNode() == PlayerMark ||
                              Length(Flat(mark->GetNode()->Position() - PlayerMark->Position())) < AtPlace);
    };
    // Where the hero is at a marked place, as at a station on the metro's map, his arrow stands on the map just above
    // that place's mark, touching it, so that neither hides the other and the two read together.
    const auto StandBesidePlace = [this](std::vector<Placed>& icons) {
        const auto hero = std::ranges::find(icons, true, &Placed::Hero);
        if (hero == icons.end()) return;
        const Placed* place = nullptr;
        for (const Placed& icon : icons) {
            // The arrow and the user's mark are fixed too, but neither is a place to stand beside.
            // What remains are the marks near the hero, of which the nearest is taken.
            if (icon.Hero || icon.Mine || !icon.Fixed) continue;
            if (!place || Distance(icon.At, hero->At) < Distance(place->At, hero->At)) place = &icon;
        }
        if (!place) return;
        // The camera looks down, so its up direction lies flat and its x and z give the top of the
        // screen on the map.
        const Vec3 up = MiniMapCamera->GetNode()->Rotation() * axis::Up;
        // Radii of 30 and 20 put the centres 50 m apart, so the two just touch.
        hero->At = place->At + Normalized(Vec2(up.x, up.z)) * (place->Radius + hero->Radius);
    };
    std::vector<Placed> icons;
    for (const Ref<MarkForMiniMap>& mark : Scenes::FindAll<MarkForMiniMap>()) {
        const Ref<SpriteRenderer> icon = mark->IsLive() && mark->IsDrawing() ? mark->Icon() : nullptr;
        // An icon that an arrow has replaced is inactive and takes no room.
        if (!icon || !icon->GetNode()->ActiveInScene()) continue;
        const Ref<Node> node = icon->GetNode();
        const Vec3 at = node->Position();
        icons.push_back({node,
                         {at.x, at.z},
                         node->LocalScale().x * icon->Size.x / 2,
                         heroIsAt(mark),
                         mark->GetNode() == PlayerMark,
                         UserMark && mark->GetNode() == UserMark});
    }
    StandBesidePlace(icons);
    // Parting one pair can push an icon onto a third, so the pairs are gone through again until
    // none moves. The limit bounds the work when the icons have no room to settle.
    for (int pass = 0; pass < Passes; ++pass) {
        bool moved = false;
        for (std::size_t a = 0; a < icons.size(); ++a) {
            for (std::size_t b = a + 1; b < icons.size(); ++b) {
                Placed& first = icons[a];
                Placed& second = icons[b];
                const Vec2 apart = second.At - first.At;
                const float gap = Length(apart);
                const float overlap = first.Radius + second.Radius - gap;
                // Two fixed icons may overlap, since neither may give way.
                if (overlap <= 0 || (first.Fixed && second.Fixed)) continue;
                // Marks on the very same spot part along a line of their own.
                const Vec2 away = gap > 1e-3f ? apart / gap : Vec2(std::cos(float(b)), std::sin(float(b)));
                // Radii of 30 and 30 with a gap of 40 overlap by 20. Two free icons move 10 each;
                // if one is fixed, the other moves the whole 20.
                const float firstShare = first.Fixed ? 0 : second.Fixed ? 1 : 0.5f;
                first.At -= away * overlap * firstShare;
                second.At += away * overlap * (1 - firstShare);
                moved = true;
            }
        }
        if (!moved) break;
    }
    for (Placed& icon : icons) {
        // Only x and z change. The height stays, because it decides which icon draws on top.
        icon.Icon->SetPosition(WithY(Vec3(icon.At.x, 0, icon.At.y), icon.Icon->Position().y));
        KeepWithinView(icon.Icon, icon.Radius);
    }
}

void MiniMap::KeepWithinView(Ref<Node> icon, float radius) const {
    // An icon that the frame would cut moves in until it is whole; one wholly outside stays out of sight.
    const Ref<Node> lens = MiniMapCamera->GetNode();
    const Vec2 half{MiniMapCamera->OrthographicSize * MiniMapCamera->Aspect(), MiniMapCamera->OrthographicSize};
    Vec3 local = lens->PointToLocal(icon->Position());
    const bool cut = std::abs(local.x) + radius > half.x || std::abs(local.y) + radius > half.y;
    const bool seen = std::abs(local.x) - radius < half.x && std::abs(local.y) - radius < half.y;
    // With half the view no larger than the radius, the icon could not fit and the bounds of the
    // clamp below would cross.
    if (!cut || !seen || half.x <= radius || half.y <= radius) return;
    // With half a view of 500 and a radius of 40, an icon at 480 moves in to 460.
    local.x = Clamp(local.x, radius - half.x, half.x - radius);
    local.y = Clamp(local.y, radius - half.y, half.y - radius);
    icon->SetPosition(lens->PointToWorld(local));
}

void MiniMap::FollowTarget() {
    GetNode()->SetPosition(Flat(Target->Position()));
    TurnLike(PlayerIcon, Target);
    TurnLike(VisibleAreaImage, GameCamera);
}

void MiniMap::PanAndZoom() {
    const Vec3 pan{VirtualInputRegistry::GetVirtualOnlyAxis(HorizontalScrollAxis, false), 0,
                   VirtualInputRegistry::GetVirtualOnlyAxis(VerticalScrollAxis, false)};
    const float zoom = VirtualInputRegistry::GetAxis(ZoomAxis) * ZoomSpeed;
    const float size = MiniMapCamera->OrthographicSize;
    // An extent of 1000 m gives 500 + 1000 = 1500 m from the centre of the world space.
    const float limit = WorldSpace->Size.x / 2 + AdditionalBorderSize;
    const float newSize = Clamp(size + zoom, MinOrthographicSize, limit);

    const Vec3 current = GetNode()->Position();
    const Vec3 center = WithY(WorldSpace->GetNode()->Position(), current.y);
    // Scaled by the view's size, so that the same input moves the picture by the same share of the
    // screen at any zoom.
    Vec3 position = current - pan * ScrollSpeed * size;
    // The view's centre may stray only as far as its half height leaves room: with a limit of 1500
    // and a size of 500, 1000 m.
    if (Distance(position, center) > limit - newSize) {
        // A pan past the limit is dropped. Zooming out shrinks the room by as much as the size
        // grows, so the centre must move in equally: at 1000 m out, a zoom of 20 from 500 leaves
        // 980 m, and the step of 20 reaches just that. Without it, the view could not widen at the
        // border and stay within the limit.
        position = zoom > 0 && newSize < limit ? MoveTowards(current, center, zoom) : current;
    }
    GetNode()->SetPosition(position);
    MiniMapCamera->OrthographicSize = newSize;
}

void MiniMap::ChangeMapSize(bool fullScreen) {
    IsFullScreen = fullScreen;
    MiniMapCamera->OrthographicSize = fullScreen ? FullMapOrthographicSize : MiniMapOrthographicSize;
    if (PlayerMark) PlayerMark->SetActive(fullScreen);
    if (!fullScreen || !PlayerMark || !Target) return;
    // The mark is placed and turned here, as the map opens; FollowTarget does not run while the
    // map is full.
    PlayerMark->SetPosition(Target->Position());
    PlayerMark->Get<MarkForMiniMap>()->RotateIcon(Target->Euler());
}

Ray MiniMap::RayAt(Vec3 offset) const { return {MiniMapCamera->GetNode()->Position() + offset, axis::Down}; }

void MiniMap::LocateUserMark(Vec3 offset) {
    // The mask keeps the ray to the map's own layer, so the city's colliders cannot stop it. Where
    // it hits nothing, the mark stays as it was.
    const auto hit = Physics::Raycast(RayAt(offset), MiniMapCamera->FarClip, MiniMapCamera->Layers);
    if (!hit) return;
    UserMark->SetPosition(hit->Point);
    UserMark->SetActive(true);
}

void MiniMap::MarkOnClick(Vec3 offset) {
    const auto hit = Physics::Raycast(RayAt(offset), MiniMapCamera->FarClip, MiniMapCamera->Layers);
    // The plane carries no button, so a tap on bare map does nothing.
    if (const auto button = hit ? hit->GetNode()->Get<MarkButton>() : nullptr) button->OnMarkClick();
}

}  // namespace game
