#include "content/arena/Bots.h"

#include "content/city/CityLayout.h"
#include "content/people/Person.h"
#include "content/scenes/PlayScene.h"
#include "content/weapons/Weapons.h"
#include "game/npc/arena/BotSpawnManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;
using enum WeaponNameList;

constexpr int BotsAtOnce = 8;

Ref<Node> Bot(Outfit looks, float health, std::vector<WeaponNameList> weapons = {}) {
    return NpcTemplate({std::move(looks), Faction::Bot, ActionType::Agressive, health, std::move(weapons), health});
}

/// They wear more armour the later they come.
std::vector<Ref<Node>> OrdinaryBots() {
    constexpr Color Colours[] = {Orange, Lime, Magenta, Cyan, Red, Purple};
    std::vector<Ref<Node>> bots;
    for (int level = 0; level < std::ssize(Colours); ++level) {
        Outfit looks{.Name = fmt::format("Rival{}", level),
                     .Female = level % 3 == 1,
                     .Skin = Skins[level % std::size(Skins)],
                     .Hair = Colours[level],
                     .Style = HairStyle::Mohawk,
                     .Top = Colours[level],
                     .Bottom = Charcoal,
                     .Boots = true,
                     .Eyes = Eyewear::Mask};
        if (level >= 2) looks.Vest = looks.Gloves = Black;
        if (level >= 4) looks.Hat = Headgear::Helmet;
        bots.push_back(Bot(std::move(looks), 100 + 30 * float(level)));
    }
    return bots;
}

}  // namespace

void AddBots(PlayScene& scene) {
    const auto spawner = scene.AddManager<BotSpawnManager>("BotSpawnManager");
    spawner->MaxBotSpawnValue = BotsAtOnce;
    spawner->BotsFolder = scene.World->AddChild("Bots");
    spawner->BotPrefabs = OrdinaryBots();
    spawner->Weapons = {NpcWeaponSet({Bat}),          NpcWeaponSet({Knife, Glock}), NpcWeaponSet({Bat, Uzi}),
                        NpcWeaponSet({Axe, Shotgun}), NpcWeaponSet({Knife, Ak74}),  NpcWeaponSet({Knife, M4A1}),
                        NpcWeaponSet({Axe, PKM})};
    spawner->MiniBossPrefabs = {Bot({.Name = "Champion",
                                     .Bulk = 1.3f,
                                     .Beard = true,
                                     .Top = Black,
                                     .Bottom = Black,
                                     .Boots = true,
                                     .Trim = Gold,
                                     .Gloves = Gold,
                                     .Vest = Gold,
                                     .Hat = Headgear::Helmet,
                                     .HatColor = Gold},
                                    700, {Axe, Minigun})};
    spawner->TheBossPrefabs = {
        Bot({.Name = "Colossus", .Top = Charcoal, .Trim = Red, .Robot = true}, 2000, {Lasergun})};
    for (const city::Site& site : city::SpawnPoints()) spawner->PositionsForSpawn.push_back(site.Position);
}

}  // namespace content
