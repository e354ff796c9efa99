#include "content/items/ItemModels.h"
#include "content/items/Shop.h"
#include "content/items/Wardrobe.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/weapons/Weapons.h"
#include "engine/render/Camera.h"
#include "game/core/Layers.h"
#include "game/shop/preview/PreviewManager.h"
#include "game/shop/preview/PreviewRotator.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;

// Four stands in a row along x, seen from -z against one long wall. All lengths are metres.
constexpr Vec3 RoomOrigin{0, -300, 0};
constexpr Vec3 CounterTop{-6, 1, 0};
constexpr Vec3 WardrobeStand{0, 0.12f, 0};
constexpr Vec3 WeaponryStand{7, 0.12f, 0};
constexpr Vec3 GarageStand{30, 0.12f, -5};
constexpr Vec3 Backstage{0, -20, 0};
constexpr float WallZ = 2.6f;

void AddPodium(MeshBuilder& mesh, Vec3 top, float radius, Color rim) {
    mesh.Paint(Slate).Part(part::Matte).Cone(Flat(top), top, radius + 0.06f, radius, 32);
    mesh.Paint(rim).Part(part::Glow).Torus(top + axis::Down * 0.04f, axis::Up, radius + 0.03f, 0.025f, 32, 4);
    mesh.Part(part::Matte);
}

void AddShell(MeshBuilder& mesh) {
    mesh.Paint(Charcoal).Box({20, -0.1f, -15}, {90, 0.2f, 40});
    mesh.Paint(Navy).Box({20, 10, WallZ + 0.2f}, {90, 20, 0.4f});
    for (float x = -22; x < 64; x += 2) mesh.Paint(Denim.Shaded(0.8f)).Box({x, 10, WallZ}, {0.08f, 20, 0.08f});
    mesh.Paint(Black).Box({20, 0.15f, WallZ}, {90, 0.3f, 0.14f});
    mesh.Paint(Cyan).Part(part::Glow).Box({20, 0.32f, WallZ}, {90, 0.03f, 0.15f}).Part(part::Matte);
}

void AddCounter(MeshBuilder& mesh) {
    mesh.Paint(DarkWood).Box(Flat(CounterTop) + Vec3(0, 0.45f, 0), {3.4f, 0.9f, 1.1f});
    mesh.Paint(Wood).BevelBox(CounterTop + axis::Down * 0.07f, {3.6f, 0.08f, 1.3f}, 0.02f);
    mesh.Paint(Charcoal).Cylinder(CounterTop + axis::Down * 0.03f, CounterTop, 0.45f, 28);
    for (int row = 0; row < 3; ++row) {
        const Vec3 board{CounterTop.x, 0.6f + 0.6f * float(row), WallZ - 0.25f};
        mesh.Paint(Wood).Box(board, {5, 0.05f, 0.45f});
        for (int place = 0; place < 7; ++place) {
            const MeshPtr ware = row == 1 ? HealthPackMesh(0) : AmmoMesh(AllAmmo()[(place + row) % AllAmmo().size()]);
            mesh.At(board + Vec3(0.7f * float(place - 3), 0.025f, 0), {},
                    [&] { mesh.Append(*ware, colors::White.Shaded(0.6f)); });
        }
    }
}

void AddClothesRail(MeshBuilder& mesh) {
    const Vec3 rail{WardrobeStand.x, 1.85f, WallZ - 0.5f};
    mesh.Paint(Steel).Cylinder(rail + axis::Left * 2.6f, rail + axis::Right * 2.6f, 0.025f);
    for (int i = 0; i < 11; ++i) {
        mesh.At(rail + axis::Right * 0.45f * float(i - 5), {0, 55, 0}, [&] {
            mesh.Paint(Steel).Cylinder({}, {0, -0.12f, 0}, 0.01f, 4);
            mesh.Paint(CarPaints[i].Shaded(0.55f)).TaperedBox({0, -0.9f, 0}, {0.46f, 0.1f}, {0.52f, 0.08f}, 0.7f);
            mesh.TaperedBox({0, -0.2f, 0}, {0.52f, 0.08f}, {0.12f, 0.06f}, 0.09f);
        });
    }
}

/// Where the guns hang on the board: metres along it from the stand's middle, and rows up and down from its middle.
/// The hero holds a gun out at the height of the middle row as he turns, so only the outer columns use that row: a gun
/// on the wall behind his hands would read as part of the one that he holds.
struct RackHook {
    float Along;
    int Row;
    WeaponNameList Gun;
};
constexpr float RowSpacing = 0.72f;
constexpr RackHook RackHooks[] = {
    {-2.9f, 1, WeaponNameList::Ak74},      {-1.6f, 1, WeaponNameList::Shotgun},  {1.4f, 1, WeaponNameList::M4A1},
    {2.7f, 1, WeaponNameList::RPG},        {-2.9f, 0, WeaponNameList::SPAS},     {2.7f, 0, WeaponNameList::PKM},
    {-2.9f, -1, WeaponNameList::Launcher}, {-1.6f, -1, WeaponNameList::Railgun}, {1.4f, -1, WeaponNameList::Lasergun},
    {2.7f, -1, WeaponNameList::Teslagun},
};
constexpr Vec3 RackBoard{WeaponryStand.x, 1.6f, WallZ - 0.1f};

void AddGunBoard(MeshBuilder& mesh) {
    mesh.Paint(Denim.Shaded(0.7f)).BevelBox(RackBoard + axis::Right * 0.25f, {7.1f, 2.3f, 0.1f}, 0.04f);
}

/// Each gun on the board is a model of its own, so that the preview can tell where it hangs.
void AddRackGuns(Ref<Node> room) {
    const Ref<Node> rack = room->AddChild("GunRack");
    for (const auto& [along, row, gun] : RackHooks) {
        const MeshPtr shaded = SharedMesh("Rack " + EnumName(gun), [gun] {
            return MeshBuilder("Rack gun").Append(*WeaponMesh(gun), colors::White.Shaded(0.7f)).Build();
        });
        const Ref<Node> place = rack->AddChild("RackGun", RackBoard + Vec3(along, RowSpacing * float(row), -0.12f));
        place->SetLocalEuler({0, 90, 0});
        AddModel(place, "Model", shaded)->CastsShadow = false;
    }
}

void AddGarageDoor(MeshBuilder& mesh) {
    for (int slat = 0; slat < 12; ++slat) {
        mesh.Paint(Slate.Shaded(0.8f))
            .BevelBox({GarageStand.x, 0.25f + 0.5f * float(slat), WallZ - 0.1f}, {13, 0.47f, 0.15f}, 0.04f);
    }
    mesh.Paint(Amber).Box({GarageStand.x, 6.15f, WallZ - 0.15f}, {13.8f, 0.3f, 0.3f});
    for (const float side : {-6.7f, 6.7f}) mesh.Box({GarageStand.x + side, 3, WallZ - 0.15f}, {0.4f, 6, 0.3f});
}

MeshPtr RoomMesh() {
    MeshBuilder mesh("ShopRoom");
    AddShell(mesh);
    AddCounter(mesh);
    AddClothesRail(mesh);
    AddGunBoard(mesh);
    AddGarageDoor(mesh);
    AddPodium(mesh, WardrobeStand, 0.75f, Magenta);
    AddPodium(mesh, WeaponryStand, 0.85f, Orange);
    AddPodium(mesh, GarageStand, 4, Cyan);
    return mesh.Build();
}

constexpr float PreviewFieldOfView = 40;  // Degrees, upright.

void AddViews(PreviewManager& preview) {
    using enum PreviewCameraPositions;
    struct View {
        PreviewCameraPositions Name;
        Vec3 Subject;
        Vec3 From;  ///< From the subject.
    };
    const View views[] = {
        {Counter, CounterTop + Vec3(0, 0.14f, 0), {0, 0.45f, -1.4f}},
        {CounterHigh, CounterTop + Vec3(0, 0.28f, 0), {0, 0.5f, -1.9f}},
        {Wardrobe, WardrobeStand + Vec3(0, 1, 0), {0, 0.3f, -3.6f}},
        {WardrobeHead, WardrobeStand + Vec3(0, 1.65f, 0), {0, 0.15f, -1.5f}},
        {WardrobeLegs, WardrobeStand + Vec3(0, 0.55f, 0), {0, 0.45f, -2.3f}},
        // Far enough back for the whole figure, raised arms and all, below the shop's top bar.
        {Weaponry, WeaponryStand + Vec3(0, 1.05f, 0), {0, 0.4f, -4.5f}},
        {Garage, GarageStand + Vec3(0, 0.8f, 0), {0, 3, -9.4f}},
        {GarageRobot, GarageStand + Vec3(0, 2, 0), {0, 1.8f, -9}},
    };
    // The shop's shelves are wider than its column of details, so the room left between them lies right of the
    // screen's middle, by about this share of half the screen on a wide one. Each view stands aside to its subject's
    // left, looking the same way, so that the subject stands in the middle of that room.
    constexpr float RoomMiddle = 0.14f;
    const float halfWidth = std::tan(PreviewFieldOfView * DegToRad / 2) * 16 / 9;  // At a metre.
    for (const auto& [name, subject, from] : views) {
        const Quat look = LookRotation(-from);
        const Vec3 aside = look * axis::Right * (RoomMiddle * halfWidth * Length(from));
        const Ref<Node> marker = preview.ShopObject->AddChild("View", subject + from - aside);
        marker->SetLocalRotation(look);
        marker->AddChild(std::string(PreviewManager::ViewSubject))
            ->SetPosition(preview.ShopObject->PointToWorld(subject));
        preview.CamPositionsToTransforms.Add(name, marker);
    }
}

void AddTurntables(PreviewManager& preview, PreviewRotator& rotator) {
    const auto turntable = [&](const char* name, Vec3 place, float yaw) {
        const Ref<Node> marker = preview.ShopObject->AddChild(name, place);
        marker->SetLocalEuler({0, yaw, 0});
        rotator.RotatableTransforms.push_back(marker);
        return marker;
    };
    const Ref<Node> backstage = preview.ShopObject->AddChild("Backstage", Backstage);
    const Ref<Node> garage = turntable("Garage", GarageStand, 130);
    preview.DummyPositionsToTransforms = {{PreviewDummyPositions::None, backstage},
                                          {PreviewDummyPositions::Wardrobe, turntable("Wardrobe", WardrobeStand, 160)},
                                          {PreviewDummyPositions::Weaponry, turntable("Weaponry", WeaponryStand, 125)},
                                          {PreviewDummyPositions::Garage, garage}};
    preview.ItemPositionsToTransforms = {{PreviewItemPositions::None, backstage},
                                         {PreviewItemPositions::Counter, turntable("Counter", CounterTop, 150)},
                                         {PreviewItemPositions::Garage, garage}};
}

}  // namespace

void BuildShopRoom() {
    const Ref<Node> root = Node::Create("ShopRoom");
    root->SetPosition(RoomOrigin);
    const auto preview = root->Add<PreviewManager>();
    const Ref<Node> room = preview->ShopObject = root->AddChild("Room");
    AddModel(room, "Interior", SharedMesh("ShopRoom", RoomMesh))->CastsShadow = false;
    AddRackGuns(room);
    AddViews(*preview);
    AddTurntables(*preview, *root->Add<PreviewRotator>());
    preview->PreviewDummy = AddDummy(preview->DummyPositionsToTransforms.At(PreviewDummyPositions::Weaponry));

    const auto lamp = room->AddChild("Lamp")->Add<Light>();
    lamp->Type = Light::Kind::Sun;
    lamp->Tint = Headlight;
    lamp->GetNode()->SetLocalEuler({38, 25, 0});

    const auto camera = preview->PreviewCamera = room->AddChild("PreviewCamera")->Add<Camera>();
    camera->Layers = LayerMask{layers::ShopRoom};
    camera->FieldOfView = PreviewFieldOfView;
    camera->FarClip = 80;
    camera->Fogged = false;
    camera->Clears = Camera::Backdrop::Solid;
    camera->Background = Black;
    const Ref<Node> firstView = preview->CamPositionsToTransforms.At(PreviewCameraPositions::Weaponry);
    camera->GetNode()->SetPose(firstView->Position(), firstView->Rotation());
    root->SetLayerOfTree(layers::ShopRoom);
}

}  // namespace content
