#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/interface/Interface.h"
#include "content/interface/kit/Widgets.h"
#include "content/kit/Painter.h"
#include "content/quests/MapMarks.h"
#include "content/quests/Missions.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/KeyBinding.h"
#include "game/frontend/BackButton.h"
#include "game/frontend/UIGame.h"
#include "game/input/widgets/LookPads.h"
#include "game/world/map/MapTouchAreas.h"
#include "game/world/map/MiniMap.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

/// The map lies far below the city, where nothing else is.
constexpr float MapDepth = -300;
constexpr float MarkSize = 30;  ///< Metres on the small map.
constexpr float SmallMapSide = 290;

/// How a kind of mark looks, and what it means to a player.
struct MarkKind {
    enum class Shape { Icon, Arrow, Ring, Line };

    std::string_view Icon;  ///< A name of `Font::Icon`, for the shape `Icon`.
    Color Tint;
    std::string_view Meaning;
    Shape Drawn = Shape::Icon;
};

// Quests and stations have marks of their own making; these are drawn as those are.
constexpr MarkKind You{"you", palette::Red, "You", MarkKind::Shape::Arrow};
// A quest's mark takes the icon of its kind (a key, a phone, a sword...), so the legend names the colour they share.
constexpr MarkKind QuestStart{"star", palette::Magenta, "Quest: any\npink mark"};
constexpr MarkKind QuestGoal{"flag", palette::Amber, "Where to go"};
constexpr MarkKind UserMark{"map-marker", palette::Teal, "Your mark"};
constexpr MarkKind Station{"subway", palette::Forest, "Metro"};
constexpr MarkKind Garage{"wrench", palette::Orange, "Garage"};
constexpr MarkKind Police{"shield", palette::Navy, "Police"};
constexpr MarkKind Base{"alert", palette::Red, "Army base:\nguards shoot"};
constexpr MarkKind Turf{"sword", palette::Purple, "Gang turf:\nthey hit back"};
constexpr MarkKind SafeZone{"zone", zone_colors::Current, "Safe zone", MarkKind::Shape::Ring};
constexpr MarkKind NextZone{"next-zone", zone_colors::Next, "Next safe\nzone", MarkKind::Shape::Ring};
constexpr MarkKind WayIn{"way-in", zone_colors::Way, "Way into it", MarkKind::Shape::Line};

/// What the map of a scene shows, and so what its legend explains. The army's guards stand only in the city, and the
/// arena has none of the streets' places: only its circles.
std::vector<MarkKind> MarksOf(PlayScene::Variant scene) {
    switch (scene) {
        case PlayScene::Variant::City:
            return {You, QuestStart, QuestGoal, UserMark, Station, Garage, Police, Base, Turf};
        case PlayScene::Variant::Arena: return {You, UserMark, SafeZone, NextZone, WayIn};
        default: return {You, QuestGoal, UserMark, Station, Garage, Police};
    }
}

bool Shows(PlayScene::Variant scene, const MarkKind& kind) {
    return std::ranges::count(MarksOf(scene), kind.Meaning, &MarkKind::Meaning) > 0;
}

/// A line of the map's width, edged as the map draws it.
SpritePtr MapStroke(const MarkKind& kind) {
    const bool ring = kind.Drawn == MarkKind::Shape::Ring;
    return PaintedSprite("Map " + std::string(kind.Icon), 64, 64, [ring, tint = kind.Tint](Painter& p) {
        if (ring) {
            p.Ring(p.Center(), 24, 11, zone_colors::Edge).Ring(p.Center(), 24, 5, tint);
        } else {
            p.Line({8, 56}, {56, 8}, 11, zone_colors::Edge).Line({8, 56}, {56, 8}, 5, tint);
        }
    });
}

SpritePtr IconOf(const MarkKind& kind) {
    switch (kind.Drawn) {
        case MarkKind::Shape::Arrow: return MapArrow(kind.Tint);
        case MarkKind::Shape::Icon: return MapIcon(kind.Icon, kind.Tint);
        default: return MapStroke(kind);
    }
}

Ref<MarkForMiniMap> AddMapMark(Ref<Node> node, const MarkKind& kind, bool withArrow = false) {
    return content::AddMapMark(node, kind.Icon, kind.Tint, withArrow);
}

/// The army's guards shoot whoever comes in, so the base shows as a danger.
Vec3 BaseMiddle() {
    const auto& blocks = city::Blocks();
    const auto base = std::ranges::find(blocks, city::District::ArmyBase, &city::Block::Kind);
    const Vec2 middle = base->Kerb.Center();
    return {middle.x, 0, middle.y};
}

/// What the map's camera draws into. The small one is drawn in every frame of play, so it is no larger than it must be.
TexturePtr MapTarget(bool full) {
    static const TexturePtr small = std::make_shared<Texture>("SmallMap", 256, 256);
    static const TexturePtr large = std::make_shared<Texture>("FullMap", 1024, 1024);
    return full ? large : small;
}

/// Has the map's camera draw the large picture for as long as that shows.
class FullMapView : public Component {
public:
    void OnEnable() override { MiniMap::Instance()->MiniMapCamera->Target = MapTarget(true); }
    void OnDisable() override { MiniMap::Instance()->MiniMapCamera->Target = MapTarget(false); }
};

SpritePtr ViewCone() {
    return PaintedSprite("ViewCone", 128, 128, [](Painter& p) {
        p.Polygon({p.Center(), {26, 4}, {102, 4}},
                  Brush::Radial(p.Center(), 60, palette::Yellow.WithAlpha(0.8f), palette::Yellow.WithAlpha(0)));
    });
}

Ref<MiniMap> AddMapWorld(const PlayScene& scene) {
    const Ref<Node> root = scene.Managers->AddChild("Map");
    const auto map = root->AddChild("MiniMap")->Add<MiniMap>();
    map->WorldSpace = root->AddChild("WorldSpace", {0, MapDepth, 0})->Add<WorldSpaceForMiniMap>();
    map->WorldSpace->Size = Vec2(city::MapSide);
    map->MapTexture = CityMapPicture();
    map->tintColor = colors::White;
    map->Target = scene.Hero;
    map->GameCamera = scene.Camera;
    map->ScrollSpeed = 3.7f;  // The map then keeps pace with the finger.
    map->ZoomSpeed = 1.5f;

    const Ref<Node> lens = map->GetNode()->AddChild("MapCamera", {0, MapDepth + 100, 0});
    lens->SetEuler({90, 0, 0});
    map->MiniMapCamera = lens->Add<Camera>();
    map->MiniMapCamera->Orthographic = true;
    map->MiniMapCamera->FarClip = 150;
    map->MiniMapCamera->Fogged = false;
    map->MiniMapCamera->Clears = Camera::Backdrop::Solid;
    map->MiniMapCamera->Background = palette::Sea;
    map->MiniMapCamera->Order = -10;
    map->MiniMapCamera->Target = MapTarget(false);

    // The player's own mark is drawn over the places' marks, so that one put on a garage or a station still shows.
    const auto userMark = AddMapMark(root->AddChild("UserMark"), UserMark, true);
    userMark->SortLayer = 2;
    map->UserMark = userMark->GetNode();
    map->UserMark->SetActive(false);
    const auto hero = root->AddChild("PlayerMark")->Add<MarkForMiniMap>();
    hero->IconImage = IconOf(You);
    hero->IconScale = MarkSize;
    hero->SortLayer = 4;
    map->PlayerMark = hero->GetNode();
    if (Shows(scene.Kind, Garage)) AddMapMark(root->AddChild("GarageMark", city::Garage().Position), Garage);
    if (Shows(scene.Kind, Police)) AddMapMark(root->AddChild("PoliceMark", city::PoliceStation().Position), Police);
    if (Shows(scene.Kind, Base)) AddMapMark(root->AddChild("BaseMark", BaseMiddle()), Base);
    // Each gang stands at home on its turf, and its people are met more often all around it.
    if (Shows(scene.Kind, Turf)) {
        for (const city::Site& turf : city::GangTurfs()) AddMapMark(root->AddChild("TurfMark", turf.Position), Turf);
    }
    return map;
}

/// Beside the map, what its marks mean.
void AddLegend(Ref<Node> screen, PlayScene::Variant scene) {
    constexpr float RowHeight = 84;
    constexpr float IconSide = 60;
    const std::vector<MarkKind> marks = MarksOf(scene);
    const Ref<Node> legend =
        AddArea(screen, "MarksLegend", At(anchor::Right, {-30, 0}, {380, RowHeight * float(marks.size())}));
    float top = 0;
    for (const MarkKind& kind : marks) {
        const Ref<Node> row = AddArea(legend, std::string(kind.Icon), TopRow(top, RowHeight));
        AddPicture(row, "Icon", At(anchor::Left, {0, 0}, Vec2(IconSide)), IconOf(kind));
        AddLabel(row, "Meaning", Inset(IconSide + 20, 0, 0, 0), std::string(kind.Meaning),
                 {.Size = 30, .Horizontal = ui::Align::Start, .Tint = theme::DimText});
        top += RowHeight;
    }
}

Ref<Animator> AddMapScreen(const PlayScene& scene, Ref<MiniMap> map) {
    const Ref<Animator> screen = AddScreen(scene.Canvas, "MapScreen");
    const Ref<Node> node = screen->GetNode();
    AddSheet(node, "Shade", theme::Panel.WithAlpha(1));
    AddFullMap(node);
    const Ref<Node> side = AddArea(node, "Legend", At(anchor::Left, {30, 0}, {180, 900}));
    AddLabel(side, "Title", TopRow(0, 80), "Map", {.Size = 64, .Bold = true});
    AddLabel(side, "Hints", TopRow(110, 420), "Drag to move.\n\nPinch or scroll to zoom.\n\nHold to set a mark.",
             {.Size = 30, .Tint = theme::DimText, .Vertical = ui::Align::Start});

    AddLegend(node, scene.Kind);

    const auto close =
        AddIconButton(node, "CloseMapButton", At(anchor::TopRight, {-30, -30}, {84, 84}), "close", theme::Bad);
    close->GetNode()->Add<BackButton>();  // Its cap shows the map's own key.
    BindKeys(close->GetNode(), {Key::M});
    close->Clicked.Subscribe([map] {
        map->ChangeMapSize(false);
        CloseScreen(*UIGame::Instance());
    });
    return screen;
}

}  // namespace

SpritePtr MapIcon(std::string_view icon, Color tint) {
    return PaintedSprite("Map " + std::string(icon), 64, 64, [icon = std::string(icon), tint](Painter& p) {
        p.Disc(p.Center(), 31, palette::White).Disc(p.Center(), 27, tint).Icon(icon, p.Center(), 40, palette::White);
    });
}

SpritePtr MapArrow(Color tint) {
    return PaintedSprite("MapArrow", 64, 64, [tint](Painter& p) {
        p.Polygon({{32, 0}, {60, 62}, {32, 48}, {4, 62}}, palette::White)
            .Polygon({{32, 11}, {51, 53}, {32, 43}, {13, 53}}, tint);
    });
}

Ref<MarkForMiniMap> AddMapMark(Ref<Node> node, std::string_view icon, Color tint, bool withArrow) {
    const auto mark = node->Add<MarkForMiniMap>();
    mark->IconImage = MapIcon(icon, tint);
    mark->IconScale = MarkSize;
    mark->ArrowImage = withArrow ? MapArrow(tint) : nullptr;
    mark->ArrowScale = 110;
    return mark;
}

void AddFullMap(Ref<Node> screen) {
    const Ref<ui::Image> picture =
        AddPicture(screen, "FullMap", At(anchor::Center, {}, {1040, 1040}), MakeSprite(MapTarget(true)));
    picture->TakesPointers = true;
    const Ref<Node> node = picture->GetNode();
    node->Add<FullMapView>();
    node->Add<TouchPadForUserMark>();
    node->Add<ZoomPinch>();
    node->Add<ui::PinchBinding>();
    const auto pan = node->Add<TouchPad>();
    pan->HorizontalAxisName = "Horizontal_Map";
    pan->VerticalAxisName = "Vertical_Map";
}

void AddMap(const PlayScene& scene) {
    const Ref<MiniMap> map = AddMapWorld(scene);
    // The training room is on no map, but what follows the hero still needs one.
    if (scene.Kind == PlayScene::Variant::Training) return map->MiniMapCamera->SetEnabled(false);

    const Ref<Node> frame = AddCard(scene.Hud, "MapButton", At(anchor::TopLeft, {30, -30}, Vec2(SmallMapSide + 16)));
    AddPicture(frame, "SmallMap", Inset(8), MakeSprite(MapTarget(false)));
    map->VisibleAreaImage = AddPicture(frame, "View", At(anchor::Center, {}, Vec2(130)), ViewCone());
    map->PlayerIcon = AddPicture(frame, "Hero", At(anchor::Center, {}, Vec2(30)), MapArrow(palette::Red));
    BindKeys(frame, {Key::M});
    MakeButton(frame)->Clicked.Subscribe([map, screen = AddMapScreen(scene, map)] {
        OpenScreen(*UIGame::Instance(), screen);
        map->ChangeMapSize(true);
    });
}

}  // namespace content
