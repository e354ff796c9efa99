/*
 * Puts the hero into a play scene and ties him to the interface. `AddHero` builds his node first
 * and then adds the managers for entering vehicles, targeting and death, handing each the buttons,
 * images and layer masks that it works with. Widgets are found by the names of their nodes, so the
 * scene's canvas, HUD and world must be built before, and renaming a node there breaks the link
 * here.
 */
#include "content/characters/hero/Hero.h"

#include "content/characters/hero/HeroBody.h"
#include "content/characters/hero/HeroScreens.h"
#include "content/city/CityLayout.h"
#include "content/interface/kit/Widgets.h"
#include "content/scenes/PlayScene.h"
#include "game/core/Layers.h"
#include "game/core/LoadSceneController.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/TargetManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/stats/CharacterStatDisplay.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr LayerMask Scenery{layers::Default, layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject};
constexpr LayerMask Shootable = Scenery | LayerMask{layers::Character, layers::BigDynamic, layers::SmallDynamic};
constexpr std::size_t PavementRespawns = 6;  ///< In the city, besides the start.

/// A part of the interface by the name of its node.
template <class Part>
Ref<Part> Widget(const PlayScene& scene, std::string_view name) {
    // The result is used at once, so the node must exist below the canvas and carry a `Part`.
    return scene.Canvas->FindDescendant(name)->Get<Part>();
}

void PlaceHero(PlayScene& scene) {
    scene.Hero = Node::Create("Hero");
    // Has to come before the lookups below: `Player` and `AnimationController` are fetched with
    // `Get` and not added here, so they must come with the body.
    BuildCapedHero(scene.Hero);
    scene.Hero->Add<PlayerStoreProfile>();
    scene.Hero->SetPose(scene.HeroStart, FromEuler(0, scene.HeroStartYaw, 0));

    const auto hero = scene.Hero->Get<Player>();
    hero->Health.StatDisplay = Widget<StatBar>(scene, "HealthBar");
    hero->stats.stamina.StatDisplay = Widget<StatBar>(scene, "StaminaBar");

    const auto locomotion = scene.Hero->Get<AnimationController>();
    locomotion->SprintButton = scene.Hud->FindDescendant("SprintButton");
    locomotion->ShootRopeButtons = {scene.Hud->FindDescendant("RopeButton"),
                                    scene.Hud->FindDescendant("FlyRopeButton")};
    locomotion->FlyInputs = {scene.Hud->FindDescendant("FlyButton"), scene.Hud->FindDescendant("LandButton")};
}

void AddVehicleEntry(const PlayScene& scene) {
    const auto entry = scene.AddManager<PlayerInteractionsManager>("PlayerInteractionsManager");
    entry->GetInVehicleButton = Widget<ui::Button>(scene, "GetInButton");
    // Looked up by its path from the HUD, which picks the button of the car's controls in
    // particular.
    entry->GetOutVehicleButton = scene.Hud->Find("Controls/Car/GetOutButton")->Get<ui::Button>();
    entry->GetInMetroButton = Widget<ui::Button>(scene, "MetroButton");
    entry->GetInSprites = {
        .Car = Font::Icon("car"),
        .Motorbike = Font::Icon("motorbike"),
        .Bicycle = Font::Icon("bike"),
        .Tank = TankIcon(),
        .Copter = Font::Icon("fan"),
        .Mech = MechIcon(),
        .Boat = Font::Icon("ferry"),
    };
    entry->GetInVehicleButton->Clicked.Subscribe(entry, &PlayerInteractionsManager::GetIntoVehicle);
}

void AddTargeting(const PlayScene& scene) {
    const auto targeting = scene.AddManager<TargetManager>("TargetManager");
    // Aiming also meets the `AutoAim` layer, which shots do not. Shots in turn meet big and small
    // dynamic objects, which aiming passes over.
    targeting->AimingLayerMask = Scenery | LayerMask{layers::Character, layers::AutoAim};
    targeting->ShootingLayerMask = Shootable;
    targeting->autoAimPositioningSpeed = 6;
    targeting->CrosshairImage = Widget<ui::Image>(scene, "Crosshair");
    targeting->CrosshairStart = Widget<ui::Rect>(scene, "CrosshairStart");
    targeting->AutoAimToggle = Widget<ui::Toggle>(scene, "AutoAimToggle");
    targeting->AutoAimToggle->Changed.Subscribe(targeting, &TargetManager::ChangeAutoAim);
}

void AddDeath(const PlayScene& scene) {
    const auto deaths = scene.AddManager<PlayerDieManager>("PlayerDieManager");
    deaths->LoadSceneController = deaths->GetNode()->Add<LoadSceneController>();
    const bool training = scene.Kind == PlayScene::Variant::Training;
    // Training leads back to its own room; the other variants lead to the game scene.
    deaths->LoadSceneController->SceneToLoad = training ? Constants::Scenes::TrainingRoom : Constants::Scenes::Game;

    // The start is the first site in every variant, so there is a place to respawn even where no
    // pavements are added.
    std::vector<city::Site> sites{{scene.HeroStart, scene.HeroStartYaw}};
    if (scene.Kind == PlayScene::Variant::City) {
        const std::vector<city::Site> pavements = city::SpawnPoints();
        for (std::size_t i = 0; i < PavementRespawns; ++i) {
            // Picks sites spread evenly over the list. Of 20, these are 0, 3, 6, 10, 13 and 16;
            // multiplying before dividing keeps the spread even when the count is no multiple of
            // 6. Fewer than 6 would repeat some, and the list must not be empty.
            sites.push_back(pavements[i * pavements.size() / PavementRespawns]);
        }
    }
    for (const city::Site& site : sites) {
        // The points belong to the world and not to the hero, so they stay in place as he moves.
        const Ref<Node> point = scene.World->AddChild("RespawnPoint");
        point->SetPose(site.Position, site.Rotation());
        deaths->RessurectPoints.push_back(point);
    }
    // Comes last, when the manager already has its scene loader and its respawn points.
    AddDeathScreen(scene, *deaths);
}

}  // namespace

// Takes the scene as mutable because `PlaceHero` stores the new node in `scene.Hero`; the steps
// after it can then count on the hero being there.
void AddHero(PlayScene& scene) {
    Node::Create("PlayerValues")->Add<PlayerInfoManager>();  // Gives way to the menu's, when play starts from there.
    scene.AddManager<LevelManager>("LevelManager");
    PlaceHero(scene);
    scene.AddManager<PlayerManager>("PlayerManager")->PlayerSignlineMask = Scenery;
    AddVehicleEntry(scene);
    AddTargeting(scene);
    AddDeath(scene);
    AddUpgradeScreen(scene);
}

}  // namespace content
