/*
 * Builds the play scenes by passing one PlayScene value through a run of area builders, each of
 * which can use what earlier ones left in it. The variant decides which place is laid out and
 * which extras, such as traffic or a level, join the shared parts. "Game" takes its variant from
 * state kept outside the scene, while "TrainingRoom" has it fixed.
 */
#include "content/arena/Arena.h"
#include "content/characters/hero/Hero.h"
#include "content/city/City.h"
#include "content/interface/DevelopmentTools.h"
#include "content/interface/Interface.h"
#include "content/items/Shop.h"
#include "content/menu/Ads.h"
#include "content/menu/Levels.h"
#include "content/people/People.h"
#include "content/quests/Missions.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/PlayScene.h"
#include "content/sounds/SceneSound.h"
#include "content/vehicles/Traffic.h"
#include "content/weapons/HeroArms.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/core/quality/QualityManager.h"

using namespace engine;

namespace content {
namespace {

struct Choice {
    PlayScene::Variant Variant = PlayScene::Variant::City;
};

void AddCoreServices(PlayScene& scene) {
    scene.AddManager<game::GameManager>("GameManager");
    scene.AddManager<game::PoolManager>("PoolManager");
    scene.AddManager<game::SectorManager>("SectorManager");
    scene.AddManager<game::QualityManager>("QualityManager");
}

/// The order matters only where one area wires to what another has left in the scene: the place comes first, then the
/// interface, then the hero, then all that needs them.
void BuildPlayScene(PlayScene::Variant kind) {
    PlayScene scene{.Kind = kind, .Managers = Node::Create("Managers"), .World = Node::Create("World")};
    AddCoreServices(scene);
    AddSound(scene.Managers);
    const bool training = kind == PlayScene::Variant::Training;
    training ? AddTrainingRoom(scene) : AddCity(scene);

    scene.Camera = AddGameCamera();
    AddInterface(scene);
    AddAds(scene);
    AddHero(scene);
    AddCombat(scene);
    AddPeople(scene);
    AddMissions(scene);
    if (kind == PlayScene::Variant::Level) AddLevel(scene);
    AddShop(scene);
    // Traffic joins only City and Level; Training and Arena go without it.
    if (!training && kind != PlayScene::Variant::Arena) AddTraffic(scene);
    if (training) AddTrainingCourse(scene);
    if (kind == PlayScene::Variant::Arena) AddArena(scene);

    AddDevelopmentTools(scene);
    // The camera is built before the hero, so it has no target until here. This call also moves it
    // 4.8 m behind the hero, the distance of the first on-foot framing; with a null hero it would
    // clear the target and leave the camera in place.
    AimGameCamera(scene.Camera, scene.Hero);
    StashFixtures(scene);
}

}  // namespace

PlayScene::Variant& ChosenVariant() { return ProcessState<Choice>().Variant; }

void RegisterPlayScenes() {
    // The variant is read when the builder runs, not at registration, so a choice made later still
    // counts at the next load.
    Scenes::Register("Game", [] { BuildPlayScene(ChosenVariant()); });
    Scenes::Register("TrainingRoom", [] { BuildPlayScene(PlayScene::Variant::Training); });
}

}  // namespace content
