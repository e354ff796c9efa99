/*
 * Plays by feeding random keys, mouse moves and touches to the engine's devices. Each call of
 * `Act` either waits out the current act, releases what it held, or chooses the next act, which
 * sets how many frames to wait. Some acts span several choices, such as getting into a car or
 * trying a door after a journey, and the members remember them in between. All chances come from
 * one seeded stream, so an added or moved draw changes everything that follows for the same seed.
 */
#include "RandomPlayer.h"

#include "content/city/CityLayout.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "game/input/widgets/Joystick.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/quests/QwestPoints.h"

using namespace engine;
using namespace game;

namespace soak {

namespace {

/// Each key with the chance that it is held during one act.
constexpr std::pair<Key, float> Habits[] = {
    {Key::W, 0.7f},       {Key::A, 0.2f},         {Key::D, 0.2f},          {Key::S, 0.1f},  {Key::Shift, 0.3f},
    {Key::Space, 0.2f},   {Key::MouseLeft, 0.4f}, {Key::MouseRight, 0.1f}, {Key::C, 0.05f}, {Key::E, 0.03f},
    {Key::F, 0.1f},       {Key::Q, 0.1f},         {Key::R, 0.05f},         {Key::G, 0.05f}, {Key::Tab, 0.05f},
    {Key::Digit1, 0.02f}, {Key::Digit3, 0.04f},   {Key::Digit5, 0.04f},    {Key::X, 0.05f}, {Key::Z, 0.05f},
};
// The purse is raised to this before a gift, and left alone if it holds more.
constexpr int Allowance = 200'000;
// Also the rest after everything is let go, and the time that the door key is held.
constexpr int TapFrames = 4;
// Three quarters of a second at 60 frames a second, between the arrival and the try at a door.
constexpr int ArrivalFrames = 45;
/// A parked or passing vehicle this near is taken now and then; its driver, if any, is thrown out.
constexpr float CarSearchRadius = 80;  // Metres.
constexpr float ChanceToTakeACar = 0.08f;
constexpr int TriesToGetIn = 4;
constexpr int WaitForTheDoor = 12;
/// A drive lasts this many acts of one to four seconds each.
constexpr int ShortestDrive = 8;
constexpr int LongestDrive = 30;
/// Facing a panel, it taps the button that closes it this often, and some other button on it otherwise.
constexpr float ChanceToClose = 0.5f;

// Null when the scene has no player manager or the manager has no player yet. The acts that move
// the hero use it unchecked, since `Act` has ruled null out before it calls them.
Ref<Player> Hero() {
    const auto manager = SceneInstance<PlayerManager>::Get();
    return manager ? manager->Player : nullptr;
}

// A hero whose node hangs below another one doesn't count as on foot, nor does one that is dead or
// a ragdoll.
bool IsOnFoot(Ref<Player> hero) {
    return hero->GetNode()->ActiveInScene() && !hero->GetNode()->Parent() && !hero->IsDead() &&
           !hero->CurrentRagdoll() && !PlayerInteractionsManager::Instance()->IsDrivingAVehicle();
}

/// The button that closes a panel, or takes what it offers and so closes it.
bool Closes(const Ref<Node>& button) {
    const std::string_view name = button->Name();
    return name.starts_with("Close") || name.starts_with("Collect") || name == "BackButton";
}

}  // namespace

// True only if there is a move stick and none can be reached. With no stick at all the answer is
// false, as nothing shows that a panel is in the way.
bool PanelCoversTheControls() {
    const Ref<Player> hero = Hero();
    if (!hero || !IsOnFoot(hero)) return false;
    bool shown = false;
    for (const Ref<Joystick>& stick : Scenes::FindAll<Joystick>()) {
        if (stick->GetNode()->Name() != "MoveStick") continue;
        if (ui::Interface::ReachablePoint(stick->GetNode())) return false;
        shown = true;
    }
    return shown;
}

std::vector<Ref<Node>> ReachableButtons() {
    std::vector<Ref<Node>> nodes;
    for (const Ref<ui::Control>& control : Scenes::FindAll<ui::Control>()) {
        // Each node returned has a reachable point at this moment, which is why the callers may
        // dereference `ReachablePoint` at once. Don't keep the list over a frame.
        if (control->IsUsable() && ui::Interface::ReachablePoint(control->GetNode())) {
            nodes.push_back(control->GetNode());
        }
    }
    return nodes;
}

void RandomPlayer::Act() {
    // A wait of 4 lets three calls pass and acts on the fourth. The glance is fed again in each
    // waiting frame, which makes the view turn steadily.
    if (--framesLeft > 0) return DeviceFeed::MoveMouseBy(glance);
    // Keys and finger are released in an act of their own, so every choice below starts with
    // nothing held.
    if (fingerDown || !held.empty()) return LetGo();

    const Ref<Player> hero = Hero();
    // Without a hero or in a pause only buttons can move things on. The odd tap in normal play
    // gets to the rest of the interface.
    if (!hero || Time::Scale() == 0 || dice.Chance(0.04f)) return TapAButton();
    if (PanelCoversTheControls()) return CloseThePanel();
    if (car) return GetIn();
    // The flag is cleared only when this line is reached, so a panel or a stray tap after the
    // arrival puts the door off but doesn't cancel it.
    if (std::exchange(justArrived, false)) return TryADoor();
    if (PlayerInteractionsManager::Instance()->IsDrivingAVehicle()) return Drive();
    if (IsOnFoot(hero) && Scenes::CurrentName() == "Game" && dice.Chance(ChanceToTakeACar)) return TakeACar();
    // Takes no frames and doesn't end the act: a journey or some keys follow in the same call.
    if (IsOnFoot(hero) && dice.Chance(0.1f)) TakeAGift();
    if (IsOnFoot(hero) && travels && Scenes::CurrentName() == "Game" && dice.Chance(0.1f)) return Travel();
    HoldSomeKeys();
}

void RandomPlayer::LetGo() {
    for (const Key key : std::exchange(held, {})) DeviceFeed::SetKey(key, false);
    if (std::exchange(fingerDown, false)) DeviceFeed::FingerUp(0);
    glance = {};
    framesLeft = TapFrames;
}

void RandomPlayer::TapAButton() {
    framesLeft = TapFrames;
    const auto buttons = ReachableButtons();
    if (buttons.empty()) return;
    DeviceFeed::FingerDown(0, *ui::Interface::ReachablePoint(dice.Pick(buttons)));
    fingerDown = true;
}

/// As a player would, who did not ask for the panel or has seen enough of it.
void RandomPlayer::CloseThePanel() {
    std::vector<Ref<Node>> closers = ReachableButtons();
    std::erase_if(closers, [](const Ref<Node>& button) { return !Closes(button); });
    if (closers.empty() || !dice.Chance(ChanceToClose)) return TapAButton();
    // Goes by name, so among closers of the same name the first one found is tapped.
    TapControl(dice.Pick(closers)->Name());
}

void RandomPlayer::HoldSomeKeys() {
    for (const auto& [key, chance] : Habits) {
        if (!dice.Chance(chance)) continue;
        DeviceFeed::SetKey(key, true);
        held.push_back(key);
    }
    // Mostly sideways: at most 8 counts a frame across, but 1.5 up or down.
    LookAround(dice.InUnitDisc() * Vec2(8, 1.5f));
    framesLeft = dice.Int(6, 120);
}

void RandomPlayer::LookAround(Vec2 counts) {
    // The mouse looks while a button that was pressed clear of the controls is held.
    DeviceFeed::MoveCursorTo(Platform::ScreenSize() / 2.0f);
    DeviceFeed::SetKey(Key::MouseMiddle, true);
    // Listed as held even if no other key was drawn, so `LetGo` is sure to run and to stop the
    // glance.
    held.push_back(Key::MouseMiddle);
    glance = counts;
}

void RandomPlayer::TapControl(std::string_view name) {
    // Set before the search, so a button that isn't there costs the same wait instead of a new try
    // in the next frame.
    framesLeft = TapFrames;
    for (const Ref<Node>& button : ReachableButtons()) {
        if (button->Name() != name) continue;
        DeviceFeed::FingerDown(0, *ui::Interface::ReachablePoint(button));
        fingerDown = true;
        return;
    }
}

void RandomPlayer::TakeACar() {
    const Vec3 here = Hero()->GetNode()->Position();
    std::vector<Ref<DrivableVehicle>> near;
    for (const auto& vehicle : Scenes::FindAll<DrivableVehicle>()) {
        // `GetIn` takes the first door without a check, so vehicles without one must be left out
        // here.
        const bool hasADoor = !vehicle->VehiclePoints.EnterFromPositions.empty();
        if (hasADoor && Distance(vehicle->GetNode()->Position(), here) < CarSearchRadius) near.push_back(vehicle);
    }
    if (near.empty()) return HoldSomeKeys();
    car = dice.Pick(near);
    triesLeft = TriesToGetIn;
    drivingActs = dice.Int(ShortestDrive, LongestDrive + 1);
    GetIn();
}

/// Steps to the door, as a car in traffic moves on, and gets in once the button shows.
void RandomPlayer::GetIn() {
    const bool offered =
        std::ranges::any_of(ReachableButtons(), [](Ref<Node> button) { return button->Name() == "GetInButton"; });
    // With 4 tries the hero is put at the door four times, and the fifth call gives up unless the
    // button shows. Either way the car is forgotten; if the tap worked, `Act` goes on to `Drive`
    // because the game says so.
    if (offered || !car || --triesLeft < 0) {
        if (offered) TapControl("GetInButton");
        car = nullptr;
        return;
    }
    // The door's place is read anew at each try, and the hero is set down slightly above it.
    Hero()->TeleportTo(car->VehiclePoints.EnterFromPositions.front()->Position() + Vec3(0, 0.2f, 0),
                       Hero()->GetNode()->Rotation());
    framesLeft = WaitForTheDoor;
}

/// Mostly ahead, steering now and then, with the odd shot, climb or jump; at the end it gets out.
void RandomPlayer::Drive() {
    // A count of 8 gives eight acts of driving, and the ninth taps. The count stays below zero, so
    // the tap is repeated until the hero is out. A hero who got in by a chance tap drives on
    // whatever count was left over.
    if (--drivingActs < 0) return TapControl("GetOutButton");
    for (const auto& [key, chance] : {std::pair{Key::W, 0.85f},
                                      {Key::S, 0.08f},
                                      {Key::A, 0.25f},
                                      {Key::D, 0.25f},
                                      {Key::Space, 0.05f},
                                      {Key::MouseLeft, 0.1f}}) {
        if (!dice.Chance(chance)) continue;
        DeviceFeed::SetKey(key, true);
        held.push_back(key);
    }
    LookAround(dice.InUnitDisc() * Vec2(4, 0.5f));
    framesLeft = dice.Int(60, 240);
}

void RandomPlayer::TryADoor() {
    DeviceFeed::SetKey(Key::E, true);
    // May overwrite the list, as `Act` comes here only when it is empty.
    held = {Key::E};
    framesLeft = TapFrames;
}

void RandomPlayer::TakeAGift() {
    PlayerInfoManager::SetMoney(std::max(PlayerInfoManager::Money(), Allowance));
    std::vector<Ref<GameItem>> items;
    for (const auto& [id, item] : ItemsManager::Instance()->Items) items.push_back(item);
    const Ref<GameItem> item = dice.Pick(items);
    ShopManager::Instance()->Give(item);
    // Equipped at once where the shop allows it, so that the item gets used and not just owned.
    if (ShopManager::Instance()->ItemAvailableForEquip(item)) ShopManager::Instance()->Equip(item, true);
}

void RandomPlayer::Travel() {
    // Each kind of place puts in one candidate and the last draw is among these, so many vehicles
    // don't crowd out the few other places.
    std::vector<Vec3> places{dice.Pick(content::city::SpawnPoints()).Position};
    if (const auto vehicles = Scenes::FindAll<DrivableVehicle>(); !vehicles.empty()) {
        // The point is in the vehicle's own axes, 1.8 to its side, so it turns with the vehicle.
        places.push_back(dice.Pick(vehicles)->GetNode()->PointToWorld({-1.8f, 0.2f, 0}));
    }
    // Inactive starts count too, which leads the hero to quests that aren't open yet.
    if (const auto starts = Scenes::FindAll<QwestStart>(Inactive::Include); !starts.empty()) {
        places.push_back(dice.Pick(starts)->GetNode()->Position());
    }
    Hero()->TeleportTo(dice.Pick(places), FromEuler(0, dice.Float(0, 360), 0));
    justArrived = true;
    framesLeft = ArrivalFrames;
}

}  // namespace soak
