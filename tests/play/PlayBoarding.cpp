#include <map>
#include <ranges>

#include "engine/render/BlobShadow.h"
#include "engine/render/Font.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/core/PoolManager.h"
#include "game/player/TargetManager.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/VehicleStatus.h"
#include "play/PlayVehicles.h"

using namespace engine;
using namespace game;

namespace {

// Walking up to a vehicle, getting in and getting out.

TEST_F(PlayVehicles, ADriverIsPulledOutOfHisCar) {
    PickFromTraffic(VehicleList::Sedan, 6s);
    ASSERT_NO_FATAL_FAILURE(StandInItsWay());
    Shot("traffic-car");
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
    Tap("GetInButton");
    RunFor(7s);
    ASSERT_TRUE(HeroIsInside());
    Hold(Key::W, 3s);
    Shot("taken-car");
    EXPECT_GT(Kmh(), 10);
}

// A player who got in by mistake, or into a car that is about to burn, looks for the way out as soon as he sits: it
// shows once the way in is over, and it works at once.
TEST_F(PlayVehicles, TheWayOutShowsOnceTheHeroSitsAndWorksAtOnce) {
    const auto getInAndStraightOut = [&](const std::string& name) {
        SCOPED_TRACE(name);
        Tap("GetInButton");
        ASSERT_TRUE(RunUntil(HeroIsInside, 1s));
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("GetOutButton")); }, 3.7s));
        Tap("GetOutButton");
        EXPECT_TRUE(RunUntil([] { return !HeroIsInside(); }, 2s));
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("JumpButton")); }, 4s));
        RunFor(1s);
        Shot("straight-out-" + name);
        EXPECT_FALSE(vehicle->controller);
        EXPECT_LT(Distance(Flat(HeroPosition()), Flat(Place())), 4);
        EXPECT_NEAR(HeroPosition().y, Place().y, 1);
    };
    StartCity();
    StageYard();
    for (const VehicleList model : {VehicleList::Sedan, VehicleList::Motorbike}) {
        vehicle = ParkAndStandAtTheDoor(model, Yard + Vec3(model == VehicleList::Sedan ? -30 : 20, 0.05f, 0));
        ASSERT_NO_FATAL_FAILURE(getInAndStraightOut(EnumName(model)));
    }

    // Taken from their drivers, which is the longest way in.
    for (const VehicleList model : {VehicleList::Sedan, VehicleList::Motorbike}) {
        PickFromTraffic(model, 6s);
        ASSERT_NO_FATAL_FAILURE(StandInItsWay());
        PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 2s));
        ASSERT_NO_FATAL_FAILURE(getInAndStraightOut("taken-" + EnumName(model)));
    }
}

// A player who walks up to a bicycle from the side away from its first entry gets on from there, rather than pressing
// the hero against its frame for as long as the walk to the far side may take.
TEST_F(PlayVehicles, ABicycleIsMountedFromEitherSide) {
    StartCity();
    StageYard();
    vehicle = ParkAndStandAtTheDoor(VehicleList::Bicycle, Yard + Vec3(-30, 0.05f, 0));
    const Vec3 farSide = Normalized(Flat(Place() - vehicle->VehiclePoints.EnterFromPositions.front()->Position()));
    PlaceHero(Place() + farSide * 1.4f, std::atan2(-farSide.x, -farSide.z) * RadToDeg);
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 2s));
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil(HeroIsInside, 2s));
    Hold(Key::W, 3s);
    EXPECT_GT(Kmh(), 8);
    Shot("bicycle-from-the-far-side");
}

// The hero seldom stops on the door itself: the button has to show wherever he walks up to the side of one of the
// tall vehicles parked in the army's bays, a step before he bumps into it, and not from afar, as far as it is drawn.
TEST_F(PlayVehicles, TheGetInButtonShowsOnceTheHeroWalksUpToATallVehiclesSide) {
    StartCity();
    const std::pair<VehicleList, int> bays[] = {{VehicleList::ArmyTruck, 0},
                                                {VehicleList::Mech, 3},
                                                {VehicleList::BigfootMech, 4},
                                                {VehicleList::SpiderMech, 5}};
    for (const auto& [model, bay] : bays) {
        SCOPED_TRACE(EnumName(model));
        const Vec3 site = content::city::ArmyBay(bay).Position;
        PlaceHero(site + Vec3(0, 0, 12));
        RunFor(3s);  // Until the sectors have followed and it has settled.
        vehicle = nullptr;
        for (const auto& parked : Scenes::FindAll<DrivableVehicle>()) {
            if (parked->ModelName() == model && Distance(parked->GetNode()->Position(), site) < 3) vehicle = parked;
        }
        ASSERT_TRUE(vehicle);
        const std::pair<const char*, Vec3> sides[] = {
            {"Left", -axis::Right}, {"Right", axis::Right}, {"Front", axis::Forward}, {"Back", -axis::Forward}};
        for (const auto& [side, way] : sides) {
            const Vec3 toHero = Flat(vehicle->GetNode()->Rotation() * way);
            PlaceHero(site + Vec3(0, 0, 12));  // Far enough for it to drop out of the list of those near him.
            RunFor(0.5s);
            // As far as it is drawn, which for the spider is out to its feet.
            Bounds drawn = vehicle->GetNode()->GetInChildren<VehicleStatus>()->MainCollider->WorldBounds();
            for (const auto& part : vehicle->GetNode()->GetAllInChildren<Renderer>()) {
                if (!part.Is<BlobShadow>()) drawn.Include(part->WorldBounds());
            }
            const Vec3 middle = Flat(drawn.Center() - Place());
            const float reach = Dot(glm::abs(toHero), drawn.Size()) / 2 + Dot(toHero, middle);
            PlaceHero(Place() + toHero * (reach + 3.2f), std::atan2(-toHero.x, -toHero.z) * RadToDeg);
            RunFor(1s);
            ASSERT_FALSE(Shown("GetInButton")) << "Over three metres off";
            HoldKey(Key::W);
            EXPECT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s)) << side;
            const float gap = Distance(Flat(HeroPosition()), Flat(Place())) - reach;
            ReleaseKey(Key::W);
            EXPECT_GT(gap, 1.1f) << side << ": it waited until he was pressed against it";
            Shot(fmt::format("WalkedUpTo{}{}", EnumName(model), side));
        }
    }
}

// Each vehicle that the city parks stands upright where it was left, and a player who walks up to it from the open
// side gets in by its button and out again by the panel's. The button shows what kind of vehicle it is, and never the
// badge that marks the police.
TEST_F(PlayVehicles, EveryParkedVehicleIsTakenByItsButtonAndLeftAgain) {
    StartCity();
    std::map<VehicleType, SpritePtr> pictures;
    std::vector<Ref<ControlableObjectRespawner>> spots;
    for (const auto& spot : Scenes::FindAll<ControlableObjectRespawner>(Inactive::Include)) {
        if (spot->GetNode()->Parent()->Name() == "Parked Vehicles") spots.push_back(spot);
    }
    ASSERT_GE(spots.size(), 10u);
    for (const auto& spot : spots) {
        SCOPED_TRACE(spot->GetNode()->Name());
        const Vec3 site = spot->GetNode()->Position();
        PlaceHero(site + Vec3(0, 0, 14));
        RunFor(3s);  // Until the sectors have followed and it has settled.
        vehicle = spot->GetControlledObject()->Get<DrivableVehicle>();
        ASSERT_TRUE(vehicle);
        EXPECT_LT(Distance(Flat(Place()), Flat(site)), 1.5f);
        EXPECT_GT(Uprightness(), 0.95f);
        // From the door's side, unless another stands close on that side or something else stands in the way there,
        // which the hero would climb and might come down from on top of the vehicle; then from the other side, or
        // from the front or the back.
        const Vec3 door = Normalized(Flat(vehicle->VehiclePoints.EnterFromPositions.front()->Position() - Place()));
        const Vec3 ahead = Normalized(Flat(vehicle->GetNode()->Forward()));
        const Vec3 hull = vehicle->GetNode()->GetInChildren<VehicleStatus>()->MainCollider->WorldBounds().Size();
        Vec3 away = door;
        const auto start = [&] { return Place() + away * (Dot(glm::abs(away), hull) / 2 + 4); };
        const auto clear = [&] {
            for (const auto& other : Scenes::FindAll<DrivableVehicle>()) {
                const Vec3 toOther = Flat(other->GetNode()->Position() - Place());
                if (other != vehicle && Length(toOther) < 5 && Dot(toOther, away) > 0) return false;
            }
            const Vec3 from = start() + axis::Up;
            const auto hit = Physics::SphereCast({from, -away}, 0.3f, Distance(Flat(from), Flat(Place())),
                                                 {LayerMask::All(), false});
            return !hit || hit->GetNode()->IsWithin(vehicle->GetNode());
        };
        for (const Vec3 side : {door, -door, ahead, -ahead}) {
            away = side;
            if (clear()) break;
        }
        PlaceHero(start(), std::atan2(-away.x, -away.z) * RadToDeg);
        RunFor(0.5s);
        HoldKey(Key::W);
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 4s));
        ReleaseKey(Key::W);
        const SpritePtr picture =
            PlayerInteractionsManager::Instance()->GetInVehicleButton->Face.As<ui::Image>()->Picture;
        EXPECT_NE(picture, Font::Icon("shield"));
        pictures.emplace(vehicle->GetVehicleType(), picture);
        Tap("GetInButton");
        EXPECT_TRUE(RunUntil([&] { return HeroIsInside(); }, 10s));
        EXPECT_EQ(PlayerInteractionsManager::Instance()->LastDrivableVehicle, vehicle);
        RunFor(6s);
        Tap("GetOutButton");
        EXPECT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("JumpButton")); }, 4s));
        RunFor(1s);
        Shot("parked-" + EnumName(vehicle->ModelName()));
    }
    for (const auto& [kind, picture] : pictures) {
        EXPECT_EQ(std::ranges::count(pictures | std::views::values, picture), 1) << EnumName(kind);
    }
}

// Thousands of kilograms stand where they were parked, however long the hero leans on them.
TEST_F(PlayVehicles, TheHeroCannotShoveAParkedHeavyVehicle) {
    StartCity();
    const std::pair<VehicleList, content::city::Site> parked[] = {
        {VehicleList::ArmyTruck, content::city::ArmyBay(0)},  {VehicleList::Tank, content::city::ArmyBay(1)},
        {VehicleList::Mech, content::city::ArmyBay(3)},       {VehicleList::BigfootMech, content::city::ArmyBay(4)},
        {VehicleList::SpiderMech, content::city::ArmyBay(5)}, {VehicleList::Helicopter, content::city::Helipad()}};
    for (const auto& [model, site] : parked) {
        SCOPED_TRACE(EnumName(model));
        PlaceHero(site.Position + Vec3(0, 0, 14));
        RunFor(3s);
        vehicle = nullptr;
        for (const auto& found : Scenes::FindAll<DrivableVehicle>()) {
            if (found->ModelName() == model && Distance(found->GetNode()->Position(), site.Position) < 3)
                vehicle = found;
        }
        ASSERT_TRUE(vehicle);
        for (const auto& [side, way] : {std::pair{"Side", axis::Right}, {"Front", axis::Forward}}) {
            const Vec3 hull = vehicle->GetNode()->GetInChildren<VehicleStatus>()->MainCollider->WorldBounds().Size();
            const float reach = Dot(glm::abs(way), hull) / 2;
            PlaceHero(Place() + way * (reach + 1.5f), std::atan2(-way.x, -way.z) * RadToDeg);
            RunFor(0.5s);
            const Vec3 before = Place();
            Hold(Key::W, 4s);
            EXPECT_LT(Distance(Flat(Place()), Flat(before)), 0.15f) << side;
        }
    }
}

// A player walks up to a car and presses the button as it shows, with the stick still easing back or still held.
TEST_F(PlayVehicles, TheGetInButtonWorksTheMomentItShowsBesideAParkedCar) {
    StartCity();
    StageYard();
    for (const bool stillWalking : {false, true}) {
        SCOPED_TRACE(stillWalking ? "still walking" : "just stopped");
        vehicle = ParkAndStandAtTheDoor(VehicleList::Coupe, Yard + Vec3(-30 + (stillWalking ? 30 : 0), 0.05f, 0));
        const Vec3 door = vehicle->VehiclePoints.EnterFromPositions.front()->Position();
        const Vec3 away = Normalized(Flat(door - Place()));
        PlaceHero(door + away * 5.0f, std::atan2(-away.x, -away.z) * RadToDeg);
        RunFor(0.5s);
        HoldKey(Key::W);
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 4s));
        if (!stillWalking) ReleaseKey(Key::W);
        Tap("GetInButton");
        EXPECT_TRUE(RunUntil(HeroIsInside, 8s));
        ReleaseKey(Key::W);
        RunFor(6s);
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
        RunFor(6s);
    }
}

// The two bikes by the hero's start ride off as a new player takes them, with no stand or fountain in their way.
TEST_F(PlayVehicles, TheBikesAtTheStartRideStraightOff) {
    for (const VehicleList model : {VehicleList::Motorbike, VehicleList::Bicycle}) {
        SCOPED_TRACE(EnumName(model));
        StartCity();
        RunFor(2s);
        const auto vehicles = Scenes::FindAll<DrivableVehicle>();
        const auto parked = std::ranges::find(vehicles, model, &DrivableVehicle::ModelName);
        ASSERT_TRUE(parked != vehicles.end());
        vehicle = *parked;
        PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position());
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
        Tap("GetInButton");
        ASSERT_TRUE(RunUntil(HeroIsInside, 8s));
        RunFor(3s);
        const Vec3 start = Place();
        Hold(Key::W, 4s);
        EXPECT_GT(Distance(start, Place()), 12) << "from " << testing::PrintToString(start);
        EXPECT_TRUE(HeroIsInside());
        Shot("start-" + EnumName(model));
    }
}

// Off one vehicle, the hero walks straight to another: the way in shows once he has his feet, not seconds later.
TEST_F(PlayVehicles, OffABicycleTheHeroSoonGetsIntoTheCarBeside) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Bicycle));
    const auto car = PoolManager::Instance()
                         ->GetFromPool(content::VehicleTemplate(VehicleList::Coupe)->GetNode(), Place() + Vec3(0, 0, 8),
                                       FromEuler(0, 90, 0))
                         ->Get<DrivableVehicle>();
    RunFor(6s);
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 4s));
    const Vec3 door = car->VehiclePoints.EnterFromPositions.front()->Position();
    PlaceHero(door);
    EXPECT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 2s));
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil(
        [&] { return HeroIsInside() && PlayerInteractionsManager::Instance()->LastDrivableVehicle == car; }, 8s));
}

// The crosshair shows only where something aims through it: on foot, and in a vehicle with guns. At the wheel of a car
// or on a bicycle it would promise shots that never come.
TEST_F(PlayVehicles, TheCrosshairShowsOnlyInAVehicleThatShoots) {
    const auto crosshair = [] { return TargetManager::Instance()->CrosshairImage->Enabled(); };
    for (const auto& [model, armed] : {std::pair{VehicleList::Sedan, false},
                                       {VehicleList::Bicycle, false},
                                       {VehicleList::Tank, true},
                                       {VehicleList::Helicopter, true}}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));
        EXPECT_TRUE(Shown("Crosshair"));
        EXPECT_EQ(crosshair(), armed);
        RunFor(5s);
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
        EXPECT_TRUE(RunUntil(crosshair, 1s)) << "Back on foot";
    }
}

TEST_F(PlayVehicles, TheHeroStepsOutOfACar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Taxi));
    Tap("GetOutButton");
    RunFor(4s);
    EXPECT_FALSE(HeroIsInside());
    EXPECT_TRUE(Shown("JumpButton"));
    EXPECT_NEAR(HeroPosition().y, Yard.y, 0.3f);
}

// The seat draws the hero's hips over to its own once the door is passed.
TEST_F(PlayVehicles, TheHeroEndsUpInTheSeat) {
    for (const VehicleList model : {VehicleList::Sedan, VehicleList::Helicopter}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));
        const Ref<Node> seat = PlayerInteractionsManager::Instance()->DriverHips();
        ASSERT_TRUE(seat);
        EXPECT_LT(Distance(Hero().GetHips()->Position(), seat->Position()), 0.1f);
    }
}

// A truck's body stands high on its wheels, and the walk still goes round it rather than into its side.
TEST_F(PlayVehicles, FromTheFarSideTheHeroWalksRoundATruckToItsDoor) {
    StartCity();
    const Vec3 spot = content::city::DockYard().At({8, 0, 0});
    PlaceHero(spot + Vec3(0, 0, 10));
    RunFor(3s);
    for (const auto& found : Scenes::FindAll<DrivableVehicle>()) {
        if (Distance(found->GetNode()->Position(), spot) < 3) vehicle = found;
    }
    ASSERT_TRUE(vehicle);
    ASSERT_EQ(vehicle->ModelName(), VehicleList::Truck);
    PlaceHero(vehicle->GetNode()->PointToWorld({2.2f, 0, 0}), Yaw(-vehicle->GetNode()->Right()));
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil([] { return HeroIsInside(); }, 5s)) << "Long before the wait runs out and he is put in";
}

// Something stands by a parked vehicle's door, where the hero would get in: another vehicle parked close, or a crate.
// He is put on top of it, as after climbing between two bikes, and stays there or is left beside it as a light one
// gives way. He sits in the vehicle that the button showed about as soon as he would have from the open street, rather
// than pressing against it or down on the door's place until the walk runs out.
struct ByTheDoor {
    VehicleList Parked;  ///< The city's own, where it parks it.
    content::city::Site Where;
    std::optional<VehicleList> Beside;  ///< Parked 0.3 m off its door's side; a crate 0.7 m high over the door without.
};

TEST_F(PlayVehicles, WithSomethingAtTheDoorTheHeroStillGetsInAtOnce) {
    using content::city::Compass;
    const ByTheDoor cases[] = {
        {VehicleList::Truck, content::city::DockYard(), std::nullopt},
        {VehicleList::Truck, content::city::DockYard(), VehicleList::Bicycle},
        {VehicleList::Bicycle, content::city::HeroStart(), VehicleList::Bicycle},
        {VehicleList::Motorbike, content::city::HeroStart(), std::nullopt},
        {VehicleList::Coupe, content::city::Parked(4, 4, Compass::East, 0.3f), std::nullopt},
        {VehicleList::Coupe, content::city::Parked(4, 4, Compass::East, 0.3f), VehicleList::Motorbike},
        {VehicleList::Helicopter, content::city::Helipad(), std::nullopt},
        {VehicleList::Tank, content::city::ArmyBay(1), VehicleList::Bicycle},
        {VehicleList::Mech, content::city::ArmyBay(3), std::nullopt},
    };
    StartCity();
    const auto hull = [](const Ref<DrivableVehicle>& parked) {
        return parked->GetNode()->GetInChildren<VehicleStatus>()->MainCollider->WorldBounds();
    };
    for (const auto& [model, site, beside] : cases) {
        SCOPED_TRACE(EnumName(model) + (beside ? " beside a " + EnumName(*beside) : " with a crate at its door"));
        ComeToParked(model, site);
        const Vec3 door = vehicle->VehiclePoints.EnterFromPositions.front()->Position();
        const Vec3 right = vehicle->GetNode()->Right();
        const Vec3 doorSide = right * Sign(Dot(door - Place(), right));
        Ref<Node> crate;
        Ref<DrivableVehicle> other;
        Vec3 top;
        if (beside) {
            // Raised out of the way until its width is known.
            other = PoolManager::Instance()
                        ->GetFromPool(content::VehicleTemplate(*beside)->GetNode(), Place() + axis::Up * 20.0f,
                                      vehicle->GetNode()->Rotation())
                        ->Get<DrivableVehicle>();
            RunFrames(2);
            const float reach = Dot(hull(vehicle).Size(), glm::abs(doorSide)) / 2 + 0.3f +
                                Dot(hull(other).Size(), glm::abs(doorSide)) / 2;
            other->GetNode()->SetPosition(WithY(Place() + doorSide * reach, Place().y));
            other->MainRigidbody()->SetVelocity({});
            RunFor(1s);
            top = WithY(door, hull(other).Max.y);
        } else {
            crate = StageBlock(door, {1.2f, 0.7f, 1.2f});
            top = door + axis::Up * 0.7f;
        }
        PlaceHero(top + axis::Up * 0.3f, Yaw(-doorSide));
        ASSERT_TRUE(RunUntil([&] { return Locomotion().AnimOnGround && Shown("GetInButton"); }, 3s));
        RunFor(0.5s);
        const auto offered = PlayerInteractionsManager::Instance()->LastDrivableVehicle;
        Tap("GetInButton");
        EXPECT_TRUE(RunUntil(HeroIsInside, 4s)) << "standing " << HeroPosition().y - door.y << " m up";
        EXPECT_EQ(PlayerInteractionsManager::Instance()->LastDrivableVehicle, offered);
        Shot("by-the-door-" + EnumName(model));
        if (HeroIsInside()) {
            RunFor(4s);
            Tap("GetOutButton");
            EXPECT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
            RunFor(2s);
        }
        if (crate) Destroy(crate);
        if (other) PoolManager::Instance()->ReturnToPool(other->GetNode());
    }
}

// Walled off from the door, the hero cannot end the walk there: the player's push on the stick takes him back at once,
// and left alone he is put in once the walk has run out.
TEST_F(PlayVehicles, AWalkToADoorOutOfReachNeverHoldsTheHero) {
    StartCity();
    ComeToParked(VehicleList::Coupe, content::city::Parked(4, 4, content::city::Compass::East, 0.3f));
    const Vec3 door = vehicle->VehiclePoints.EnterFromPositions.front()->Position();
    const Vec3 right = vehicle->GetNode()->Right();
    const Vec3 out = right * Sign(Dot(door - Place(), right));
    const Vec3 pen = door + out * 1.5f;
    for (const bool letAlone : {false, true}) {
        SCOPED_TRACE(letAlone ? "let alone" : "pushed away");
        std::vector<Ref<Node>> walls;
        for (const Vec3 side : {out, -out, Cross(out, axis::Up), -Cross(out, axis::Up)}) {
            const Vec3 across = glm::abs(Cross(side, axis::Up));
            walls.push_back(StageBlock(pen + side * 0.85f, glm::abs(side) * 0.3f + across * 2.0f + axis::Up * 4.0f));
        }
        PlaceHero(pen, Yaw(-out));
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
        Tap("GetInButton");
        RunFor(2s);
        ASSERT_TRUE(Hero().MoveToCar) << "Still on his way";
        if (letAlone) {
            EXPECT_TRUE(RunUntil(HeroIsInside, 9s));
            RunFor(4s);
            Tap("GetOutButton");
            EXPECT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
        } else {
            const Vec3 before = HeroPosition();
            Hold(Key::S, 1s);
            EXPECT_FALSE(Hero().MoveToCar);
            EXPECT_GT(Distance(Flat(before), Flat(HeroPosition())), 0.5f);
        }
        for (const auto& wall : walls) Destroy(wall);
        RunFor(2s);
    }
}

struct Announcement {
    VehicleList Model;
    const char* Words;
};

class PlayAnnouncements : public PlayVehicles, public testing::WithParamInterface<Announcement> {};

TEST_P(PlayAnnouncements, NameTheVehicleInWordsOnBoarding) {
    const auto [model, words] = GetParam();
    StartCity();
    StageYard();
    RunFor(3s);
    vehicle =
        PoolManager::Instance()
            ->GetFromPool(content::VehicleTemplate(model)->GetNode(), Yard + Vec3(-50, 0.05f, 0), FromEuler(0, 90, 0))
            ->Get<DrivableVehicle>();
    RunFor(0.5s);
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position(), 90);
    RunFor(0.6s);
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil([&] { return ShowsText(words); }, 5s));
}

INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayAnnouncements,
                         testing::Values(Announcement{VehicleList::BigfootMech, "Bigfoot mech"},
                                         Announcement{VehicleList::ArmyTruck, "Army truck"},
                                         Announcement{VehicleList::Bicycle, "Bicycle"}),
                         [](const auto& test) { return EnumName(test.param.Model); });

TEST_F(PlayVehicles, ACarRammedIntoAShopStaysOnTheStreetAndSoDoesTheHeroWhoGetsOut) {
    StartCity();
    ClearStreetLife();  // The crash is staged alone.
    const Vec3 beach = content::city::Beach().Position + Vec3(0, 0.3f, 30);
    PlaceHero(beach + Vec3(0, 0, -6));
    RunFor(3s);
    // Its middle no deeper in than 1.5 m: further, its front lies deeper in the wall than the chassis's way out down
    // to the wall's footing or up over the shop, and which way the solver takes is then down to the order of its
    // contacts.
    for (const float depth : {1.0f, 1.5f}) {
        SCOPED_TRACE(depth);
        vehicle = PoolManager::Instance()
                      ->GetFromPool(content::VehicleTemplate(VehicleList::Sedan)->GetNode(), beach, Quat{})
                      ->Get<DrivableVehicle>();
        RunFor(0.5s);
        PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position(), 0);
        RunFor(0.6s);
        Tap("GetInButton");
        RunFor(5s);
        ASSERT_TRUE(HeroIsInside());
        // Where a crash at speed leaves it: the bonnet buried in the shopfront.
        const auto front = Physics::Raycast({Place() + axis::Up * 0.6f, axis::Forward}, 40);
        ASSERT_TRUE(front);
        ASSERT_EQ(front->GetNode()->Layer(), layers::SimpleStaticObject);
        vehicle->GetNode()->SetPosition(WithY(front->Point, Place().y) + axis::Forward * depth);
        RunFor(1s);
        Tap("GetOutButton");
        RunFor(3s);
        EXPECT_FALSE(HeroIsInside());
        EXPECT_TRUE(vehicle->IsLive());
        EXPECT_NEAR(Place().y, content::city::KerbHeight, 0.3f) << "Pushed back out, not down under the street";
        EXPECT_NEAR(HeroPosition().y, content::city::KerbHeight, 0.3f);
        EXPECT_LT(Distance(HeroPosition(), Place()), 4);
        PoolManager::Instance()->ReturnToPool(vehicle->GetNode());
        PlaceHero(beach + Vec3(0, 0, -6));
        RunFor(1s);
    }
}

}  // namespace
