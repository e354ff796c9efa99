/*
 * Turns tables of numbers into working weapons for the hero, for other fighters and for vehicles,
 * and draws the icons. AddWeapon finds the row for a name and lets AddGun or AddHandWeapon add the
 * model, the component and the row's values. AddHeroWeapon puts an icon and combos on top of that,
 * while NpcWeaponSet gathers several weapons under one node and weakens each. What sets one gun
 * apart from another is chosen in AddMechanism, which finds child nodes by name, so the model and
 * muzzle have to be there before it runs. Vehicle guns have a table of their own but share the
 * launcher and laser builders. Templates and icons go by name, so whatever changes the result must
 * show in the name.
 */
#include "content/weapons/Weapons.h"

#include <map>

#include "content/effects/Effects.h"
#include "content/effects/Particles.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/sounds/Sounds.h"
#include "content/weapons/Combos.h"
#include "content/weapons/Projectiles.h"
#include "content/weapons/WeaponModels.h"
#include "content/weapons/WeaponParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/ProcessState.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lines.h"
#include "engine/scene/Template.h"
#include "game/combat/effects/HandPoses.h"
#include "game/combat/effects/LaserTracer.h"
#include "game/combat/effects/Lightning.h"
#include "game/combat/weapons/EnergyAmmoRangedWeapon.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/MinigunRangedWeapon.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/combat/weapons/TeslaGun.h"
#include "game/core/Layers.h"
#include "game/npc/controllers/WeaponForSmartHumanoidNPC.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using Name = WeaponNameList;
using Hold = RangedWeaponType;
using Ammo = AmmoTypes;
using Slot = WeaponTypes;

// One row for each weapon that strikes. The strike point isn't here, as it comes from the weapon's
// model.
struct HandWeaponRow {
    Name Id;
    const char* Title;
    MeleeWeaponType Grip;
    float Damage;
    // The least time between attacks. AddHandWeapon also derives the timing of each swing from it.
    float Delay;
    Sound Hit;
};

// One row for each weapon that shoots. AddGun copies these values over whatever the mechanism has
// set, so for these fields the table has the last word.
struct GunRow {
    Name Id;
    const char* Title;
    Slot Type;
    Hold Pose;
    Ammo Rounds;
    float Damage;
    float Delay;
    // Rounds in a full magazine, which is also what the gun starts with.
    int Capacity;
    float Reload;
    float Scatter;
    float Range;
    float Piercing;
    Sound Shot;
};

// clang-format off
constexpr HandWeaponRow HandWeapons[] = {
    {Name::Fists,        "Fists",         MeleeWeaponType::Hand,        20, 0.55f, Sound::Punch},
    {Name::Baton,        "Baton",         MeleeWeaponType::Knife,       28, 0.55f, Sound::Thump},
    {Name::Bat,          "Bat",           MeleeWeaponType::DoubleHand,  40, 0.65f, Sound::Thump},
    {Name::SmallKnife,   "Pocket Knife",  MeleeWeaponType::Knife,       30, 0.5f,  Sound::Stab},
    {Name::Crowbar,      "Crowbar",       MeleeWeaponType::DoubleHand,  50, 0.7f,  Sound::Thump},
    {Name::GolfClub,     "Golf Club",     MeleeWeaponType::DoubleHand,  36, 0.6f,  Sound::Thump},
    {Name::Knife,        "Hunting Knife", MeleeWeaponType::Knife,       45, 0.55f, Sound::Stab},
    {Name::Axe,          "Fire Axe",      MeleeWeaponType::BattleAxe,   75, 0.85f, Sound::Stab},
    {Name::PlasmaBlades, "Plasma Blades", MeleeWeaponType::Knife,      110, 0.5f,  Sound::Zap},
};

// Each gun here also needs a shape in the model tables, or it is drawn as a fist. Guns with
// Ammo::None have a capacity of 1 and get a cost in energy or stamina from AddMechanism instead.
constexpr GunRow Guns[] = {
    //                                                                                               damage delay rounds reload scatter range piercing
    {Name::Glock,            "Pistol",           Slot::Pistol,  Hold::Pistol,         Ammo::mm9,           25, 0.3f,   10, 1,    1.2f,  80, 0,     Sound::Pistol},
    {Name::Magnum,           "Revolver",         Slot::Pistol,  Hold::Revolver,       Ammo::Magnum357,     55, 0.6f,    6, 1.5f, 0.8f,  90, 0.1f,  Sound::Pistol},
    {Name::DesertEagle,      "Hand Cannon",      Slot::Pistol,  Hold::Pistol,         Ammo::Magnum357,     70, 0.5f,    7, 1.3f, 1,     90, 0.2f,  Sound::Rifle},
    {Name::Ak74,             "Assault Rifle",    Slot::Rifle,   Hold::AssaultRifle,   Ammo::mm762,         26, 0.13f,  30, 1.6f, 2.2f, 120, 0.1f,  Sound::Rifle},
    {Name::M4A1,             "Carbine",          Slot::Rifle,   Hold::SemiRiffle,     Ammo::NATO556mm,     28, 0.11f,  30, 1.4f, 1.2f, 140, 0.15f, Sound::Rifle},
    {Name::PKM,              "Machine Gun",      Slot::Heavy,   Hold::AssaultRifle,   Ammo::mm762,         32, 0.1f,  100, 2.8f, 3,    140, 0.2f,  Sound::Rifle},
    {Name::Shotgun,          "Pump Shotgun",     Slot::Shotgun, Hold::Shotgun,        Ammo::cal12,         14, 0.9f,    6, 1.8f, 6,     35, 0,     Sound::Shotgun},
    {Name::ShortShotgun,     "Sawn-Off",         Slot::Shotgun, Hold::Shotgun,        Ammo::cal12,         17, 0.45f,   2, 1.3f, 10,    22, 0,     Sound::Shotgun},
    {Name::SPAS,             "Combat Shotgun",   Slot::Shotgun, Hold::Shotgun,        Ammo::cal12,         16, 0.45f,   8, 2,    5,     40, 0.1f,  Sound::Shotgun},
    {Name::Uzi,              "Submachine Gun",   Slot::SMG,     Hold::Pistol,         Ammo::mm9,           14, 0.08f,  32, 1.3f, 3.5f,  60, 0,     Sound::Smg},
    {Name::Launcher,         "Grenade Launcher", Slot::Heavy,   Hold::Launcher,       Ammo::Grenade,       60, 0.9f,    6, 2.4f, 0,    100, 0.2f,  Sound::Launcher},
    {Name::Blaster,          "Blaster",          Slot::Pistol,  Hold::Pistol,         Ammo::None,          40, 0.3f,    1, 1,    0.6f, 100, 0.2f,  Sound::Blaster},
    {Name::Lasergun,         "Laser Rifle",      Slot::Rifle,   Hold::Lasergun,       Ammo::Battery,       50, 0.2f,   25, 1.5f, 0,    150, 0.3f,  Sound::Laser},
    {Name::Railgun,          "Railgun",          Slot::Heavy,   Hold::Lasergun,       Ammo::HVBattery,    220, 1.2f,    4, 2,    0,    250, 0.6f,  Sound::Railgun},
    {Name::FLASH,            "Fire Launcher",    Slot::Heavy,   Hold::RocketLauncher, Ammo::HomingRocket,  50, 1,       4, 2.8f, 0,    150, 0.2f,  Sound::Launcher},
    {Name::RPG,              "Rocket Launcher",  Slot::Heavy,   Hold::RocketLauncher, Ammo::Rocket,       250, 1,       1, 1.8f, 0,    200, 0.4f,  Sound::Launcher},
    {Name::Minigun,          "Rotary Gun",       Slot::Heavy,   Hold::Minigun,        Ammo::NATO556mm,     24, 0.05f, 200, 3,    3.5f, 120, 0.2f,  Sound::Minigun},
    {Name::Teslagun,         "Arc Gun",          Slot::Rifle,   Hold::Lasergun,       Ammo::Battery,       22, 0.22f,  30, 1.6f, 0,     12, 0.4f,  Sound::Zap},
    {Name::LightningFist,    "Lightning Fist",   Slot::Pistol,  Hold::Hand,           Ammo::None,          30, 0.3f,    1, 1,    0,      7, 0.4f,  Sound::Zap},
    {Name::HandFlamethrower, "Flame Glove",      Slot::Pistol,  Hold::Hand,           Ammo::None,          14, 0.12f,   1, 1,    0,      7, 0,     Sound::Launcher},
    {Name::LaserGlasses,     "Laser Visor",      Slot::Pistol,  Hold::FireEyes,       Ammo::None,          20, 0.12f,   1, 1,    0,    100, 0.3f,  Sound::Laser},
};
// clang-format on

constexpr int IconSize = 192;
constexpr float NpcDamageShare = 0.35f;
// A floor for guns only. Hand weapons simply take twice their delay.
constexpr float NpcShortestDelay = 0.3f;
/// Metres from the camera, as qualities stretch them, from which a weapon is drawn in its rough form: where the figure
/// holding it turns rough too, and the weapon is a few pixels long.
constexpr float FarModelFrom = 18;
constexpr float NpcScatter = 5;
constexpr int NpcSpareCartridges = 6;

/// The fine model near, and its rough copy further out, both casting their shadows in turn.
void AddModelAndFarModel(Ref<Node> root, const WeaponModel& model) {
    // Both limits must be the same distance: a gap between them would make the weapon vanish for a
    // stretch, and an overlap would draw it twice. AddRotaryGun looks up both nodes by these
    // names.
    AddModel(root, "Model", model.Mesh)->MaxDistance = FarModelFrom;
    AddModel(root, "FarModel", model.FarMesh)->MinDistance = FarModelFrom;
}

// Works on any table whose rows have an Id. Null isn't an error here but means that the name
// belongs elsewhere, which is how AddWeapon and WeaponIcon tell hand weapons from guns.
template <class Row, std::size_t Count>
const Row* FindRow(const Row (&table)[Count], Name name) {
    const Row* row = std::ranges::find(table, name, &Row::Id);
    return row == std::end(table) ? nullptr : row;
}

// The swings for a grip, in the order they are added to the weapon. A grip without a case of its
// own gets the single axe blow.
std::vector<MeleeAttackState> SwingsOf(MeleeWeaponType grip) {
    using enum MeleeAttackState;
    switch (grip) {
        case MeleeWeaponType::Hand: return {PunchRight1, PunchLeft1};
        case MeleeWeaponType::Knife: return {StabRight1, StabRight2};
        case MeleeWeaponType::DoubleHand: return {DoubleArmHit1, DoubleArmHit2};
        default: return {BattleAxeHit1};
    }
}

/// Without a trigger for the left fist, the hero's is used.
Ref<Weapon> AddHandWeapon(Ref<Node> root, const HandWeaponRow& row, Ref<MeleeDamageTrigger> leftFist) {
    // Fists differ in three ways: they take no weapon slot, reach 1.5 instead of 2, and get
    // neither model nor trail.
    const bool bare = row.Id == Name::Fists;
    const auto weapon = root->Add<MeleeWeapon>();
    weapon->Name = row.Title;
    weapon->Archetype = WeaponArchetype::Melee;
    weapon->Type = bare ? Slot::None : Slot::Melee;
    weapon->WeaponDamageType = DamageType::MeleeHit;
    weapon->MeleeType = row.Grip;
    weapon->Damage = row.Damage;
    weapon->AttackDelay = row.Delay;
    weapon->AttackDistance = bare ? 1.5f : 2;
    weapon->SoundAttack = Clip(Sound::Swing);
    weapon->SoundHit = Clip(row.Hit);

    // The model is added without an offset, so its Tip can be used directly as a position under
    // the root.
    const auto trigger = AddMeleeTrigger(root, ModelOf(row.Id).Tip);
    for (const MeleeAttackState swing : SwingsOf(row.Grip)) {
        // Just the left punch goes through the other hand's trigger. The last value stays a tenth
        // below the attack delay, 0.585 against 0.65 for the Bat.
        weapon->MeleeAnimations.push_back(
            {swing, swing == MeleeAttackState::PunchLeft1 ? leftFist : trigger, row.Delay * 0.9f});
    }
    if (bare) return weapon;
    AddModelAndFarModel(root, ModelOf(row.Id));
    weapon->UseTrail = true;
    const Color streak = row.Id == Name::PlasmaBlades ? palette::Plasma : palette::White.WithAlpha(0.5f);
    // The trail hangs on the strike volume's node and so follows the striking part. It starts
    // switched off, so that a weapon merely carried draws no streak.
    AddTrail(trigger->GetNode(), streak, 0.2f, 0.35f)->SetEnabled(false);
    return weapon;
}

// Among the callers here only the grenade launcher asks for a curve, and its projectile is also
// the one that falls.
Ref<RangedWeapon> AddLauncher(Ref<Node> root, ProjectileKind projectile, float speed = 50, float curve = 0) {
    const auto launcher = root->Add<RangeWeaponProjectile>();
    launcher->Projectile = ProjectileTemplate(projectile);
    launcher->ProjectileSpeedRate = speed;
    launcher->CurveRate = curve;
    launcher->WeaponDamageType = DamageType::Explosion;
    return launcher;
}

// Gun and Tracer can be swapped for special kinds. The tracer isn't returned, so callers that
// adjust it fetch it from the root afterwards.
template <class Gun = RangedWeapon, class Tracer = LaserTracer>
Ref<Gun> AddLaser(Ref<Node> root, Ref<Node> beam) {
    const auto gun = root->Add<Gun>();
    gun->WeaponDamageType = DamageType::Energy;
    gun->ShotSfx = ShotSFXType::Laser;
    const auto tracer = root->Add<Tracer>();
    tracer->LaserPrefab = beam;
    tracer->LaserScatter = 0.06f;
    return gun;
}

// Shared by the Lasergun and the LaserGlasses. The mech's beam has the same colour but is wider,
// so it goes by another name.
Ref<Node> RedBeam() { return BeamTemplate("RedBeam", palette::TailLight, 0.05f); }

// For guns that strike with lightning. TeslaGun and LightningFist differ in their component and
// keep the same bolt, targets and tracer.
template <class Gun>
Ref<Gun> AddArcGun(Ref<Node> root) {
    const auto gun = root->Add<Gun>();
    gun->OnlySideShots = true;
    // No ragdolls: arcs pick among colliders, and the dozen bones of one corpse would draw nearly all of them.
    gun->SideShotLayers = {layers::Character, layers::BigDynamic};
    gun->LightningBoltPrefab = BoltTemplate();
    gun->WeaponDamageType = DamageType::Energy;
    gun->ShotSfx = ShotSFXType::AlternativeLaser;
    root->Add<LightningBoltTracer>();
    return gun;
}

Ref<RangedWeapon> AddRotaryGun(Ref<Node> root) {
    const auto gun = root->Add<MinigunRangedWeapon>();
    gun->BigGun = true;
    gun->CrankingCounter = 14;
    // The spindle is turned a quarter about x, so that its own y axis lies along the gun, and the
    // barrels are turned back by as much to point ahead again. Turning the spindle about its y
    // then spins them around the bore. Both angles must change together.
    gun->RotatedObject = gun->RotationAxisY = root->AddChild("Spindle", RotaryBarrelsHub);
    gun->RotatedObject->SetLocalEuler({90, 0, 0});
    AddModel(gun->RotatedObject, "Barrels", RotaryBarrels())->GetNode()->SetLocalEuler({-90, 0, 0});
    // Found by name, so AddGun must have added the models by now.
    gun->WeaponObjects = {gun->RotatedObject, root->Find("Model"), root->Find("FarModel")};
    return gun;
}

/// The component that makes the gun what it is.
Ref<RangedWeapon> AddMechanism(Ref<Node> root, Name name) {
    // Set here only what AddGun leaves alone, such as damage type, sound effect or stamina cost.
    // Damage, scatter or delay set here would be overwritten from the row.
    switch (name) {
        case Name::Launcher: return AddLauncher(root, ProjectileKind::Grenade, 30, 0.1f);
        case Name::FLASH: return AddLauncher(root, ProjectileKind::Incendiary, 40);
        case Name::RPG: return AddLauncher(root, ProjectileKind::Rocket);
        case Name::Minigun: return AddRotaryGun(root);
        case Name::Lasergun: return AddLaser(root, RedBeam());
        case Name::Teslagun: return AddArcGun<TeslaGun>(root);
        case Name::Blaster: {
            const auto gun =
                AddLaser<EnergyAmmoRangedWeapon>(root, BeamTemplate("GreenBeam", palette::SignalGreen, 0.06f));
            root->Get<LaserTracer>()->LifeTime = 0.1f;
            gun->Energy = true;
            // Takes the place of rounds, as this gun's row has Ammo::None.
            gun->EnergyPerShot = 3;
            return gun;
        }
        case Name::Railgun: {
            const auto gun = AddLaser<RangedWeapon, LaserTracerWithExplosion>(
                root, BeamTemplate("VioletBeam", palette::Plasma, 0.14f));
            root->Get<LaserTracerWithExplosion>()->Explosion = BlastTemplate(BlastKind::Laser);
            return gun;
        }
        case Name::LaserGlasses: {
            const auto gun = AddLaser<FireEyes, FireEyesTracer>(root, RedBeam());
            // Fetched under the base type, although the component added is a FireEyesTracer.
            root->Get<LaserTracer>()->LifeTime = 0.15f;
            gun->ShootFromEyes = gun->IgnoreMuzzleDirection = true;
            gun->ShotSfx = ShotSFXType::Nothing;
            gun->StaminaCost = 1.5f;
            return gun;
        }
        case Name::LightningFist: {
            const auto gun = AddArcGun<LightningFist>(root);
            gun->StaminaCost = 4;
            return gun;
        }
        case Name::HandFlamethrower: {
            const auto gun = root->Add<FlameThrower>();
            // AddGun assigns the muzzle only after this function returns, but AddBurner hangs the
            // flames and the roar on it now, so it has to be found here first.
            gun->Muzzle = root->Find("Muzzle");
            gun->WeaponDamageType = DamageType::Explosion;
            gun->ShotSfx = ShotSFXType::Nothing;
            gun->StaminaCost = 1;
            gun->Radius = 7;
            AddBurner(gun);
            return gun;
        }
        // The plain bullet guns end up here. Their damage type is left as it is, and AddGun goes
        // by that to set the tracer.
        default: return root->Add<RangedWeapon>();
    }
}

Ref<Weapon> AddGun(Ref<Node> root, const GunRow& row) {
    const WeaponModel& model = ModelOf(row.Id);
    // The visor gets no model of its own on the shooter. Its mesh still provides the muzzle point
    // and the icon.
    if (row.Pose != Hold::FireEyes) AddModelAndFarModel(root, model);
    if (model.Foregrip) root->AddChild("Foregrip", *model.Foregrip)->Add<IKPointOnGun>();
    // Must come before AddMechanism, as the flame thrower looks this node up by name.
    const Ref<Node> muzzle = root->AddChild("Muzzle", model.Tip);

    const auto gun = AddMechanism(root, row.Id);
    gun->Name = row.Title;
    gun->Type = row.Type;
    gun->RangedWeaponType = row.Pose;
    gun->AmmoType = row.Rounds;
    gun->Damage = row.Damage;
    gun->DefenceIgnorence = row.Piercing;
    gun->AttackDelay = row.Delay;
    gun->AttackDistance = row.Range;
    gun->ScatterAngle = row.Scatter;
    // The gun starts with a full magazine and nothing in reserve. Weaken adds the reserve for
    // other fighters.
    gun->AmmoCartridgeCapacity = gun->ammoInCartridgeCount = row.Capacity;
    gun->AmmoOutOfCartridgeCount = 0;
    gun->RechargeDelay = row.Reload;
    gun->RechargeSound = Clip(Sound::Reload);
    gun->Muzzle = muzzle;
    // Slow guns kick harder.
    gun->FireKickPower = std::min(2.0f, row.Delay * 2.5f);
    // Shortens the component's own distance where the gun can't reach that far, and never
    // lengthens it. The ShortShotgun with its range of 22 is fired from 13.2 at most.
    gun->RangedFireDistanceNPC = std::min(gun->RangedFireDistanceNPC, row.Range * 0.6f);
    // The flame thrower has its looping roar from AddBurner, so a sound for each shot would play
    // over it.
    if (!gun.Is<FlameThrower>()) gun->SoundAttack = Clip(row.Shot);
    // Lasers and arcs bring tracer components of their own and launchers send out projectiles, so
    // only bullets need this.
    if (gun->WeaponDamageType == DamageType::Bullet) gun->Tracer = muzzle;
    return gun;
}

// A name should be in just one of the two tables, and if it were in both the gun would win. Names
// in neither throw before anything is added to the root.
Ref<Weapon> AddWeapon(Ref<Node> root, Name name, Ref<MeleeDamageTrigger> leftFist = {}) {
    const HandWeaponRow* handWeapon = FindRow(HandWeapons, name);
    const GunRow* gun = FindRow(Guns, name);
    if (!handWeapon && !gun) throw Error("No such weapon: " + EnumName(name));
    const auto weapon = gun ? AddGun(root, *gun) : AddHandWeapon(root, *handWeapon, leftFist);
    weapon->WeaponNameInList = name;
    return weapon;
}

/// So that the hero can stand up to a crowd.
void Weaken(Ref<Weapon> weapon) {
    // The values are scaled in place, so call this once for each weapon and only after its row has
    // been copied in. A Bat goes from 40 damage to 14 and from a delay of 0.65 to 1.3.
    weapon->Damage *= NpcDamageShare;
    const auto gun = weapon.As<RangedWeapon>();
    if (!gun) {
        weapon->AttackDelay *= 2;
        return;
    }
    // The Ak74's 0.13 becomes 0.325, while the Minigun's 0.05 would give 0.125 and is held at 0.3.
    gun->AttackDelay = std::max(NpcShortestDelay, gun->AttackDelay * 2.5f);
    // Only makes aim worse: the Ak74 goes from 2.2 to 5, and the ShortShotgun keeps its 10.
    gun->ScatterAngle = std::max(NpcScatter, gun->ScatterAngle);
    // Six more magazines, so 60 spare rounds for a Glock that holds 10.
    gun->AmmoOutOfCartridgeCount = gun->AmmoCartridgeCapacity * NpcSpareCartridges;
}

// The name stands for both the template and the finished icon, so it must be unique to the mesh,
// angle and view. A second call with the same name returns the first picture, whatever else is
// passed.
SpritePtr Portrait(const std::string& name, MeshPtr mesh, Vec3 euler, Vec3 view) {
    const Ref<Node> model =
        Template(name, [&](Ref<Node> root) { AddModel(root, "Model", mesh)->GetNode()->SetLocalEuler(euler); });
    auto& icons = ProcessState<std::map<std::string, SpritePtr>>();
    if (!icons.contains(name)) icons[name] = MakeSprite(Graphics::Portrait(name, model, IconSize, view));
    return icons[name];
}

// Shorter than a row for hand-held guns, as range, piercing and endless ammunition are the same
// for all vehicle guns and are set in VehicleGunTemplate.
struct VehicleGunRow {
    VehicleGun Id;
    float Damage;
    float Delay;
    int Capacity;
    float Reload;
    Sound Shot;
};

// Each VehicleGun must have a row, as the template reads the one it finds directly.
constexpr VehicleGunRow VehicleGuns[] = {
    {VehicleGun::Minigun, 30, 0.07f, 500, 1, Sound::Minigun},
    {VehicleGun::RocketPod, 200, 0.4f, 4, 2.5f, Sound::Launcher},
    {VehicleGun::TankCannon, 500, 0.5f, 1, 2, Sound::Cannon},
    {VehicleGun::MechLaser, 35, 0.2f, 500, 1, Sound::Laser},
    {VehicleGun::MechMissiles, 200, 0.5f, 1, 1.5f, Sound::Launcher},
    {VehicleGun::MechRockets, 200, 0.5f, 1, 1.2f, Sound::Launcher},
};

Ref<RangedWeapon> AddVehicleMechanism(Ref<Node> root, VehicleGun gun) {
    switch (gun) {
        case VehicleGun::Minigun: {
            const auto minigun = root->Add<RangedWeapon>();
            // The muzzle is added only after this function returns, so the tracer is the root
            // itself.
            minigun->Tracer = root;
            minigun->ScatterAngle = 2;
            return minigun;
        }
        case VehicleGun::MechLaser: {
            const auto laser = AddLaser(root, BeamTemplate("MechBeam", palette::TailLight, 0.14f));
            root->Get<LaserTracer>()->LifeTime = 0.12f;
            return laser;
        }
        case VehicleGun::TankCannon: return AddLauncher(root, ProjectileKind::TankShell, 90);
        case VehicleGun::MechMissiles: return AddLauncher(root, ProjectileKind::Missile);
        // The RocketPod and the MechRockets both come here and differ only in the numbers of their
        // rows.
        default: return AddLauncher(root, ProjectileKind::Rocket, 65);
    }
}

}  // namespace

std::span<const WeaponNameList> AllWeapons() {
    // Gathered once, on the first call, and kept in a static, so the span returned stays valid for
    // the rest of the program.
    static const auto all = [] {
        std::vector<Name> names;
        for (const auto& member : EnumMembers<Name>) {
            // Goes by the order of the enum: names placed before Fists are left out, and new
            // weapons have to come after it.
            if (member.Value >= Name::Fists) names.push_back(member.Value);
        }
        return names;
    }();
    return all;
}

std::span<const AmmoTypes> AllAmmo() {
    // Ammo::None is left out, so that each type listed can be passed to AmmoName, AmmoMesh and
    // AmmoIcon.
    static constexpr Ammo All[] = {Ammo::mm9,    Ammo::Magnum357,    Ammo::NATO556mm, Ammo::mm762,   Ammo::cal12,
                                   Ammo::Rocket, Ammo::HomingRocket, Ammo::Grenade,   Ammo::Battery, Ammo::HVBattery};
    return All;
}

// Gives the weapon at its full strength, as the row has it.
Ref<Weapon> AddHeroWeapon(Ref<Node> root, WeaponNameList name, Ref<MeleeDamageTrigger> leftFist) {
    const auto weapon = AddWeapon(root, name, leftFist);
    weapon->image = WeaponIcon(name);
    AddCombos(weapon);
    return weapon;
}

Ref<Weapon> WeaponTemplate(WeaponNameList name) {
    // There is no left hand in a template that holds just the weapon, so it passes no trigger for
    // the left fist.
    return Template("Weapon" + EnumName(name), [&](Ref<Node> root) { AddHeroWeapon(root, name, {}); })->Get<Weapon>();
}

SpritePtr WeaponIcon(WeaponNameList name) {
    // Shafts and blades stand along y and are leaned by 45 degrees. Guns and the fist point along
    // z, so they only need a slight tilt of 15.
    const bool upright = FindRow(HandWeapons, name) && name != Name::Fists;
    // Most weapons show their outline from the side, along x. The visor is widest along x, so it
    // is seen nearly from the front.
    const Vec3 view = name == Name::LaserGlasses ? Vec3(-0.3f, -0.2f, -1) : Vec3(-1, -0.15f, -0.15f);
    return Portrait("Icon" + EnumName(name), WeaponMesh(name), {upright ? 45 : -15, 0, 0}, view);
}

SpritePtr AmmoIcon(AmmoTypes type) {
    return Portrait("IconAmmo" + EnumName(type), AmmoMesh(type), {}, {-0.4f, -0.35f, 1});
}

Ref<WeaponForSmartHumanoidNPC> NpcWeaponSet(std::vector<WeaponNameList> weapons) {
    // Makes sure that a fighter always has something to strike with. The list is taken by value,
    // as it may grow here.
    if (std::ranges::none_of(weapons, [](Name name) { return FindRow(HandWeapons, name) != nullptr; }))
        weapons.push_back(Name::Fists);
    std::string title = "WeaponSet";
    // Built after the fists may have been added, so they count in the name: a set of just the Uzi
    // becomes WeaponSetUziFists. The order counts too, and the same weapons listed differently
    // make another template.
    for (const Name name : weapons) title += EnumName(name);

    return Template(title,
                    [&](Ref<Node> root) {
                        const auto set = root->Add<WeaponForSmartHumanoidNPC>();
                        set->RightHandWeaponPlaceholder = root->AddChild("RightHandWeapons");
                        set->LeftHandWeaponPlaceholder = root->AddChild("LeftHandWeapons");
                        // One trigger on the left hand serves all the weapons in the set, so it is
                        // made before the loop.
                        const auto leftFist = AddMeleeTrigger(set->LeftHandWeaponPlaceholder, {});
                        for (const Name name : weapons) {
                            const Ref<Node> node = set->RightHandWeaponPlaceholder->AddChild(EnumName(name));
                            Weaken(AddWeapon(node, name, leftFist));
                            // Turns off the left hand's hold on guns that have a foregrip. Hand
                            // weapons and guns without one have nothing to turn off.
                            if (const auto grip = node->GetInChildren<IKPointOnGun>()) grip->SetEnabled(false);
                        }
                    })
        ->Get<WeaponForSmartHumanoidNPC>();
}

Ref<RangedWeapon> VehicleGunTemplate(VehicleGun gun) {
    return Template(fmt::format("VehicleGun{}", static_cast<int>(gun)),
                    [&](Ref<Node> root) {
                        const VehicleGunRow& row = *std::ranges::find(VehicleGuns, gun, &VehicleGunRow::Id);
                        // The mechanism comes first, and the values below then fill in the weapon
                        // it returns. They leave the scatter alone, so the 2 set for the Minigun
                        // stays.
                        const auto weapon = AddVehicleMechanism(root, gun);
                        weapon->Muzzle = root->AddChild("Muzzle", {0, 0, 0.5f});
                        weapon->Damage = row.Damage;
                        weapon->AttackDelay = row.Delay;
                        weapon->AttackDistance = 200;
                        weapon->DefenceIgnorence = 0.3f;
                        weapon->AmmoCartridgeCapacity = weapon->ammoInCartridgeCount = row.Capacity;
                        weapon->RechargeDelay = row.Reload;
                        // Capacity and reload are still taken from the row, so the RocketPod keeps
                        // its magazine of 4 and its reload of 2.5.
                        weapon->IsFiniteAmmo = false;
                        weapon->SoundAttack = Clip(row.Shot);
                    })
        ->Get<RangedWeapon>();
}

}  // namespace content
