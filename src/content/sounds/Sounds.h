#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/base/Enum.h"

namespace content {

/// Every effect. Each is synthesised when it is first heard; its clip is named after its member.
// clang-format off
ENGINE_DEFINE_ENUM_CLASS(Sound,
    // Interface and rewards
    Click, Accept, Denied, Purchase, Win, Lose, QuestFailed, LevelUp, Achievement, Collectible, Warning,
    PickupMoney, PickupAmmo, PickupHealth, PickupItem, PickupWeapon,
    // Bodies
    Step, StepOther, Splash, Landing, HardLanding, Rope, Swing, Punch, Stab, Kick, Thump,
    // Weapons and powers
    Pistol, Rifle, Shotgun, Smg, Minigun, Launcher, Cannon, Blaster, Laser, Railgun, Reload, Explosion, Zap, Thunder, Meteor,
    Shockwave, Transform,
    // Vehicles
    Horn, Crash, HeavyCrash, GearShift, Door, MechStep, MechServo)

/// Sounds that run without a seam.
ENGINE_DEFINE_ENUM_CLASS(Loop,
    CarEngine, SportEngine, TruckEngine, BikeEngine, BicycleChain, TankEngine, Rotor, Propeller, MechHum, Skid, Siren, Flame,
    Electric, Wind, City, Birds, Waves, Docks)
// clang-format on

enum class Phrase { Greeting, Alarm, RunOut, Attack };

engine::AudioClipPtr Clip(Sound sound);
engine::AudioClipPtr Clip(Loop loop);
/// A few wordless calls in that mood.
std::vector<engine::AudioClipPtr> Voice(Phrase phrase, bool high);

}  // namespace content
