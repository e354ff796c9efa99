/*
 * Sets the stage for tests in the city and reads the hero and the camera back through the game's
 * managers. StartCity comes first, because the other helpers reach for objects that the loaded
 * scene holds. StageYard builds on StageBlock and PlaceHero, and the helpers that move or equip
 * the hero run some frames before they return, so that a test sees the result settled.
 */
#include "play/CityTest.h"

#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/vehicles/Vehicles.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraMode.h"
#include "game/camera/config/Config.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/PoolManager.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/bonuses/DailyBonusesManager.h"
#include "game/shop/equipment/StuffManager.h"

using namespace engine;
using namespace game;

void CityTest::StartCity(content::PlayScene::Variant variant) {
    // Stored before the load, because LoadScene is given only the scene's name.
    content::ChosenVariant() = variant;
    LoadScene("Game");
    if (const auto bonuses = Scenes::Find<DailyBonusesManager>(Inactive::Include)) bonuses->HideBonusesPanel();
    RunFor(0.4s);
}

void CityTest::ClearStreetLife() {
    if (const Ref<Node> life = Scenes::FindNode("Street Life")) life->SetActive(false);
}

void CityTest::PlaceHero(Vec3 position, float yaw) {
    Hero().TeleportTo(position, FromEuler(0, yaw, 0));
    // Otherwise he would arrive with the speed he had before, such as that of a fall.
    Hero().rigidbody->SetVelocity({});
    const auto mode = CameraManager::Instance()->GetCurrentCameraMode();
    mode->SetCameraTarget(Hero().GetNode());
    mode->Reset();
    RunFrames(3);
}

void CityTest::Grant(int itemId) {
    const auto item = ItemsManager::Find(itemId);
    ShopManager::Instance()->Give(item);
    // Equipping toggles, and a free power is on from the start.
    if (!StuffManager::AlredyEquiped(item)) ShopManager::Instance()->Equip(item, true);
    RunFrames(2);
}

void CityTest::DrawWeapon(WeaponNameList weapon) {
    const auto arms = Hero().WeaponController();
    const auto inHand = [&] { return arms->CurrentWeapon()->WeaponNameInList == weapon; };
    // Each filled slot is tried in turn until the weapon is in hand. That is asked right after
    // ChooseSlot with no frame between, so the loop relies on the change being immediate.
    for (int slot = 0; slot < std::ssize(arms->WeaponSet.Slots) && !inHand(); ++slot) {
        if (!arms->WeaponSlotIsEmpty(slot)) arms->ChooseSlot(slot);
    }
    if (!inHand()) throw Error("The hero has no " + EnumName(weapon));
    RunFrames(2);
}

Ref<Node> CityTest::StageBlock(Vec3 base, Vec3 size, int layer) {
    return Build("StagedBlock", [&](Ref<Node> block) {
        block->SetLayer(layer);
        // The node sits at the middle of the box: a base at y = 30 and a height of 8 put it at 34,
        // and the box spans 30 to 38.
        block->SetPosition(base + axis::Up * size.y / 2.0f);
        block->Add<BoxCollider>(size);
        content::MeshBuilder mesh;
        mesh.Paint(Color::Hex(layer == layers::Terrain ? 0x8a9a8a : 0xb9a58a)).Box({}, size);
        content::AddModel(block, "Model", mesh.Build());
    });
}

Ref<DrivableVehicle> CityTest::ParkAndStandAtTheDoor(VehicleList model, Vec3 at) {
    RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
    const auto vehicle = PoolManager::Instance()
                             ->GetFromPool(content::VehicleTemplate(model)->GetNode(), at, FromEuler(0, 90, 0))
                             ->Get<DrivableVehicle>();
    RunFor(0.5s);
    // The door's place is read only now, after the vehicle has had half a second to settle.
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position(), 90);
    RunFor(0.6s);
    return vehicle;
}

void CityTest::StageYard() {
    // One metre down and one metre thick, so the top of the floor lies exactly at the height of
    // Yard.
    StageBlock(Yard - axis::Up, {120, 1, 80}, layers::Terrain);
    PlaceHero(Yard);
    RunFor(1.2s);
}

void CityTest::LookAt(Vec3 point) {
    constexpr float CountsPerDegree = 2;
    // A button that the test already holds stays held afterwards.
    const bool held = Devices::IsHeld(Key::MouseMiddle);
    if (!held) HoldKey(Key::MouseMiddle);
    // Each frame measures the angle still missing and moves the mouse by it, so errors shrink from
    // frame to frame. A point 30 degrees to the side asks for 60 counts at first.
    for (int frame = 0; frame < 40; ++frame) {
        const Vec3 ahead = View()->DirectionToLocal(point - View()->Position());
        DeviceFeed::MoveMouseBy(Vec2(Yaw(ahead), std::atan2(ahead.y, Length(Flat(ahead))) * RadToDeg) *
                                CountsPerDegree);
        RunFrames();
    }
    if (!held) ReleaseKey(Key::MouseMiddle);
}

Player& CityTest::Hero() { return *PlayerManager::Instance()->Player; }

AnimationController& CityTest::Locomotion() { return *PlayerManager::Instance()->AnimationController; }

Ref<Node> CityTest::View() { return CameraManager::Instance()->SceneCamera->GetNode(); }

CameraModeType CityTest::CameraKind() { return CameraManager::Instance()->GetCurrentCameraMode()->GetType(); }

std::string CityTest::CameraSubMode() {
    return CameraManager::Instance()->GetCurrentCameraMode()->Configuration()->GetCurrentMode();
}
