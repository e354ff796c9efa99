/*
 * Places what the player can find in the world, and the sounds that surround him. Pickups,
 * collectibles and people all go through AddSpot, which puts an ObjectRespawner at a point and
 * gives it a template, so what is placed is a spot and not the thing itself. Gangs and soldiers
 * are added only in the city. The ambience is a separate tree of zones, with one looping sound
 * each.
 */
#include "content/city/CityLayout.h"
#include "content/items/Catalogue.h"
#include "content/items/Pickups.h"
#include "content/people/People.h"
#include "content/quests/Missions.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "game/world/pickups/CollectionPickUpsManager.h"
#include "game/world/pickups/ObjectRespawner.h"
#include "game/world/pickups/PickUpManager.h"
#include "game/world/sound/AmbientSoundPoint.h"

using namespace engine;

namespace content {

using namespace city;
using namespace game;

namespace {

// Returns the respawner so that callers can refine it, as the supplies do with a distribution and
// the posts with a rotation and a guard flag.
Ref<ObjectRespawner> AddSpot(Ref<Node> parent, Vec3 position, Ref<Node> thing,
                             RespawnedObjectType type = RespawnedObjectType::Pickup) {
    const Ref<Node> node = parent->AddChild(thing->Name() + "Spot", position);
    node->AddChild("Placeholder");
    const auto spot = node->Add<ObjectRespawner>();
    spot->ObjectPrefab = thing;
    spot->ObjectType = type;
    return spot;
}

/// Their order is stored: new ones may only be added at the end.
void AddCollectibles(const PlayScene& scene) {
    const Ref<Node> container = scene.World->AddChild("Collections");
    // The manager gets the container while it is still empty; the spots are added to that same
    // node below.
    scene.AddManager<CollectionPickUpsManager>("CollectionPickUpsManager")->collectionsContainer = container;
    // Spots are added in the order of the calls and, within a call, of the places. Moving a call
    // or a place therefore shifts the stored order just as inserting one does.
    const auto hide = [&](CollectionTypes type, std::initializer_list<Vec3> places) {
        for (const Vec3& place : places)
            AddSpot(container, place, CollectibleTemplate(type), RespawnedObjectType::CollectionItem);
    };
    hide(CollectionTypes::HeroMask,
         {Flat(Crossing(3, 4)) + Vec3(40, KerbHeight, 42), Bandstand().At({2, 0, 2}), DockYard().At({3, 0, -20}),
          Helipad().At({-14, 0, 0}), OnPavement(6, 1, Compass::East).Position});
    const std::vector<Vec3> roofs = Rooftops();
    // The highest index needs at least 141 roofs, and nothing checks it, so a smaller city needs
    // other numbers. Roof 0 is left out: it is the goal of the Front Page quest.
    hide(CollectionTypes::Cloak, {roofs[1], roofs[7], roofs[20], roofs[60], roofs[140]});
    // Six short of the shore, so that the swords in the four corners lie on land.
    const float coast = ShoreDistance - 6;
    hide(CollectionTypes::SamuraiSwords, {Beach().Position + axis::Left * 40.0f,
                                          {-coast, KerbHeight, -coast},
                                          {-coast, KerbHeight, coast},
                                          {coast, KerbHeight, coast},
                                          {coast, KerbHeight, -coast}});
}

void AddSupplies(const PlayScene& scene) {
    const Ref<Node> parent = scene.World->AddChild("Supplies");
    AddSpot(parent, OnPavement(4, 4, Compass::North, 0.6f).Position, WeaponPickupTemplate(WeaponNameList::Bat));
    AddSpot(parent, PoliceStation().At({-16, 0, -4}), WeaponPickupTemplate(WeaponNameList::Glock));
    AddSpot(parent, DockYard().At({-3, 0, 20}), WeaponPickupTemplate(WeaponNameList::Uzi));
    AddSpot(parent, ArmyBay(0).At({0, 0, -24}), WeaponPickupTemplate(WeaponNameList::RPG));
    AddSpot(parent, Beach().Position + axis::Right * 30.0f, ItemPickupTemplate(items::Cap));

    // The weights add up to 10: money has 4 parts of it, a large health pack 1.
    const PrefabDistribution anything{{{MoneyPickupTemplate(), 4},
                                       {HealthPickupTemplate(HealthPackType::Small), 2},
                                       {HealthPickupTemplate(HealthPackType::Large), 1},
                                       {EnergyPickupTemplate(), 1},
                                       {AmmoPickupTemplate(AmmoTypes::mm9), 2}}};
    for (const Block& block : Blocks()) {
        // Picks blocks like one colour of a chessboard: column 2, row 3 gives 5 and gets a spot,
        // column 2, row 4 gives 6 and doesn't. Neighbours along a street thus alternate.
        if ((block.Column + block.Row) % 2 == 1)
            AddSpot(parent, OnPavement(block.Column, block.Row, Compass::West, -0.55f).Position, MoneyPickupTemplate())
                ->Distribution = anything;
    }
}

// AddSpot takes only a position, so the way the person faces is set on the node afterwards.
Ref<ObjectRespawner> AddPost(Ref<Node> parent, Site site, const Person& person) {
    const auto post = AddSpot(parent, site.Position, NpcTemplate(person), RespawnedObjectType::Entity);
    post->GetNode()->SetRotation(site.Rotation());
    return post;
}

/// Each gang's members are sure to be met on its turf, and soldiers shoot whoever comes near their machines.
void AddPosts(const PlayScene& scene) {
    constexpr float GangSpacing = 3;  // Metres along the pavement.
    const Ref<Node> parent = scene.World->AddChild("Posts");
    // Turfs and Gangs are matched by index, so both lists must keep the same order, and Gangs
    // needs an entry for each turf.
    const std::vector<Site> turfs = GangTurfs();
    for (std::size_t index = 0; index < turfs.size(); ++index) {
        // Starts afresh for each turf and grows before use, so members stand at 3, 6, 9 and so on,
        // and the turf's own point stays free.
        float along = 0;
        for (const Person& member : PeopleOf(Gangs[index])) {
            along += GangSpacing;
            AddPost(parent, {turfs[index].At({along, 0, 0}), turfs[index].Yaw}, member);
        }
    }
    // Needs at least one kind of soldier, as front and back are undefined on an empty list.
    const auto soldiers = PeopleOf(Faction::Military);
    for (const int bay : {0, 2, 4}) {
        // Ten in front of the bay and facing as it does. Bay 4 gets the last kind of soldier, bays
        // 0 and 2 the first.
        const Site post{ArmyBay(bay).At({0, 0, 10}), ArmyBay(bay).Yaw};
        AddPost(parent, post, bay == 4 ? soldiers.back() : soldiers.front())->SpawnGuardNpc = true;
    }
}

Ref<AmbientSoundPoint> AddZone(Ref<Node> parent, Vec3 middle, Loop sound, float volume) {
    const Ref<Node> node = parent->AddChild(EnumName(sound));
    node->SetPosition(middle);
    const auto zone = node->Add<AmbientSoundPoint>();
    // The source isn't positional, so its loudness doesn't depend on where its node is.
    zone->AmbiantPointPrefab = Template("AmbientSource", [](Ref<Node> root) {
        const auto source = root->Add<AudioSource>();
        source->Loops = true;
        source->Positional = false;
    });
    zone->AmbientPoints = {{.Name = EnumName(sound), .AmbientSound = Clip(sound), .MaxVolume = volume}};
    return zone;
}

// Builds on AddZone and then changes the shape. A zone from AddZone alone keeps the default shape.
Ref<AmbientSoundPoint> AddBoxZone(Ref<Node> parent, Vec3 middle, Vec3 size, Loop sound, float volume) {
    const auto zone = AddZone(parent, middle, sound, volume);
    zone->CurrZoneType = AmbientSoundPoint::ZoneType::Box;
    zone->BoxRect = size;
    return zone;
}

}  // namespace

void AddFinds(const PlayScene& scene) {
    AddCollectibles(scene);
    AddSupplies(scene);
    if (scene.Kind == PlayScene::Variant::City) AddPosts(scene);
}

void AddAmbience() {
    const Ref<Node> root = Node::Create("Ambience");
    root->AddChild("AudioSorses");
    // The birds and the docks become children of this zone, while waves and wind are its siblings
    // under the root.
    const Ref<Node> streets =
        AddBoxZone(root, {}, {2 * ShoreDistance, 80, 2 * ShoreDistance}, Loop::City, 0.6f)->GetNode();
    AddZone(streets, Flat(Crossing(1, 3)), Loop::Birds, 0.8f)->SwitchingDistance = 75;
    // Reaches from 100 inside the shore up to the shore itself, and from z = 160 - 200 = -40 to
    // 360.
    AddBoxZone(streets, {ShoreDistance - 50, 0, 160}, {100, 60, 400}, Loop::Docks, 0.8f);
    // Its depth of 90 around -ShoreDistance - 35 runs from 80 out at sea to 10 inland, so the
    // waves are heard on the beach as well.
    AddBoxZone(root, {0, 0, -ShoreDistance - 35}, {2 * ShoreDistance, 60, 90}, Loop::Waves, 0.9f);
    // Spans heights 50 to 450, above the city's box, which ends at 40.
    AddBoxZone(root, {0, 250, 0}, {MapSide, 400, MapSide}, Loop::Wind, 0.4f);
}

}  // namespace content
