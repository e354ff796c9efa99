/*
 * Builds the rivals of the arena and hands them to a spawner. ArenaLooks lists the outfits, Bot
 * turns an outfit into a template with health and perhaps weapons, and AddBots puts the templates,
 * the weapon sets and the city's spawn points into a BotSpawnManager. The order of ArenaLooks is
 * an agreement between them: ordinary rivals by level first, then the champion, then the robot.
 */
#include "content/arena/Bots.h"

#include "content/city/CityLayout.h"
#include "content/people/Person.h"
#include "content/scenes/PlayScene.h"
#include "content/weapons/Weapons.h"
#include "engine/render/Renderer.h"
#include "game/npc/arena/BotSpawnManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;
using enum WeaponNameList;

/// They come from every side of the hero, and each gun in his back outshoots his healing: with eight about him, a hero
/// standing in the middle lost some 700 health to them in four minutes, more than three lives at the start.
constexpr int BotsAtOnce = 5;

/// A rival; its looks hold its skin as the one skin to choose from.
Ref<Node> Bot(Outfit looks, float health, std::vector<WeaponNameList> weapons = {}) {
    const auto bot =
        NpcTemplate({std::move(looks), Faction::Bot, ActionType::Agressive, health, std::move(weapons), health});
    const auto setuper = bot->Add<BotSetuper>();
    setuper->SkinRenderer = bot->Find("Model/Skin")->Get<Renderer>();
    // The call to front() needs a renderer that already has a material, so this comes after
    // NpcTemplate has built the model.
    setuper->Skins = {setuper->SkinRenderer->Materials.front()};
    return bot;
}

// Counts the ordinary looks and is also the champion's index in ArenaLooks, with the robot one
// after it. A higher number needs more entries in Colours, or the added levels take a default
// colour.
constexpr int RivalLevels = 6;

/// They wear more armour the later they come.
std::vector<Ref<Node>> OrdinaryBots() {
    const std::vector<Outfit> looks = ArenaLooks();
    std::vector<Ref<Node>> bots;
    // Health rises by 30 a level, from 100 to 250. No weapons are given here, unlike for the
    // bosses.
    for (int level = 0; level < RivalLevels; ++level) bots.push_back(Bot(looks[level], 100 + 30 * float(level)));
    return bots;
}

}  // namespace

std::vector<Outfit> ArenaLooks() {
    constexpr Color Colours[RivalLevels] = {Orange, Lime, Magenta, Cyan, Red, Purple};
    std::vector<Outfit> all;
    for (int level = 0; level < RivalLevels; ++level) {
        Outfit& looks = all.emplace_back(Outfit{.Name = fmt::format("Rival{}", level),
                                                .Female = level % 3 == 1,
                                                .Skin = Skins[level % std::size(Skins)],
                                                .Hair = Colours[level],
                                                .Style = HairStyle::Mohawk,
                                                .Top = Colours[level],
                                                .Bottom = Charcoal,
                                                .Boots = true,
                                                .Eyes = Eyewear::Mask});
        // Levels 0 and 1 go without armour, 2 and 3 get the vest and gloves, 4 and 5 the helmet as
        // well.
        if (level >= 2) looks.Vest = looks.Gloves = Black;
        if (level >= 4) looks.Hat = Headgear::Helmet;
    }
    all.push_back({.Name = "Champion",
                   .Bulk = 1.3f,
                   .Beard = true,
                   .Top = Black,
                   .Bottom = Black,
                   .Boots = true,
                   .Trim = Gold,
                   .Gloves = Gold,
                   .Vest = Gold,
                   .Hat = Headgear::Helmet,
                   .HatColor = Gold});
    all.push_back({.Name = "Colossus", .Top = Charcoal, .Trim = Red, .Robot = true});
    return all;
}

void AddBots(PlayScene& scene) {
    const auto spawner = scene.AddManager<BotSpawnManager>("BotSpawnManager");
    spawner->MaxBotSpawnValue = BotsAtOnce;
    spawner->BotsFolder = scene.World->AddChild("Bots");
    spawner->BotPrefabs = OrdinaryBots();
    spawner->Weapons = {NpcWeaponSet({Bat}),          NpcWeaponSet({Knife, Glock}), NpcWeaponSet({Bat, Uzi}),
                        NpcWeaponSet({Axe, Shotgun}), NpcWeaponSet({Knife, Ak74}),  NpcWeaponSet({Knife, M4A1}),
                        NpcWeaponSet({Axe, PKM})};
    const std::vector<Outfit> looks = ArenaLooks();
    // With six levels, index 6 is the champion and 7 the robot; these two bring their weapons in
    // their templates.
    spawner->MiniBossPrefabs = {Bot(looks[RivalLevels], 700, {Axe, Minigun})};
    spawner->TheBossPrefabs = {Bot(looks[RivalLevels + 1], 2000, {Lasergun})};
    for (const city::Site& site : city::SpawnPoints()) spawner->PositionsForSpawn.push_back(site.Position);
}

}  // namespace content
