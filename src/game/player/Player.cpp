/*
 * Drives the hero from the player's controls. Each step takes a snapshot of the inputs, turns it
 * into a move relative to the camera, settles the attack and the movement state, and passes the
 * result to the animation controller in one `Move` call. The order within `OnStep` matters, since
 * later stages use the `inputs`, `move` and `state` left by earlier ones. `Initialization` has to
 * come before the first step, because it finds the camera node and the controllers that the step
 * uses unchecked.
 */
#include "game/player/Player.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Time.h"
#include "engine/ui/KeyBinding.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/GameManager.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"
#include "game/npc/EntityManager.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/HeroCamera.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/TargetManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/locomotion/DontGoThroughThings.h"
#include "game/player/sensors/CharacterSensor.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/equipment/StuffHelper.h"

using namespace engine;

namespace game {

namespace {
constexpr float WalkShare = 0.5f;
constexpr float LookDistance = 100;          // Metres.
constexpr float FlyTogglePause = 0.3f;       // Seconds.
constexpr float LookSetsHeadingFor = 0.25f;  // Seconds after the view last turned.
constexpr int OnFootSubPanel = 0;
constexpr int FlightSubPanel = 1;

bool Held(InputType slot) { return InputManager::Instance()->GetInput<bool>(slot, false); }

const char* CameraViewOf(Player::MoveState state, const AttackState& attack) {
    using enum Player::MoveState;
    switch (state) {
        case Aim:
        case FlyAim: return attack.RangedAttackState == RangedAttackState::None ? "MeleeAim" : "Aim";
        case Crouch: return "Crouch";
        case Sprint: return "Sprint";
        case Fly: return "SuperFly";
        case FlySprint: return "SuperFlySprint";
        case Default: break;
    }
    return "Default";
}
}  // namespace

void Player::Initialization(bool setUpHealth) {
    // The base finds the animation and weapon controllers that `UpdateStats` uses, and `stats` has
    // to be initialised before its values are read, so these three calls keep their order.
    Human::Initialization(setUpHealth);
    stats.Init();
    UpdateStats();
    const float fullHealth = stats.GetPlayerStat(StatsList::Health);
    // `UpdateStats` refills health only when the maximum grows, so a new life sets it here in any
    // case.
    Health.Setup(fullHealth, fullHealth);
    EntityManager::Instance()->RegisterPlayer(this);

    FindParts();
    UpdateOnFallImpact();
    state = MoveState::Default;
    // The default hero is initialised again each time that it comes back into play.
    animController->JumpEvent.Unsubscribe(this);
    // Dropping the earlier subscription first keeps one jump from being charged twice.
    animController->JumpEvent.Subscribe(this, &Player::ChangeStaminaForJump);
    if (WaterEffect) WaterEffect->Stop();
}

void Player::FindParts() {
    const Ref<Node> self = GetNode();
    dontGoThroughThings = self->Get<DontGoThroughThings>();
    if (!rigidbody) rigidbody = self->Get<RigidBody>();
    if (!collider) collider = self->Get<Collider>();
    if (!MainCollider) MainCollider = collider;
    if (!CharacterSensor) CharacterSensor = self->GetInChildren<game::CharacterSensor>();
    if (!agent) agent = self->Get<NavAgent>();
    if (agent) {
        // Off by default, so that it does not compete with the player's own steering;
        // `MoveFromCamera` turns it off again whenever the player steers.
        agent->SetEnabled(false);
    } else {
        Log::Error("Can't find agent");
    }
    cam = hero_camera::View();
}

void Player::UpdateStats() {
    const float fullHealth = stats.GetPlayerStat(StatsList::Health);
    // A raised maximum also heals fully: going from 100 to 150 leaves the hero at 150 of 150. An
    // equal or lower value leaves health as it is.
    if (fullHealth > Health.Max) Health.Setup(fullHealth, fullHealth);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    StaminaPerFlySprint = stats.GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
    Defence.SetValue(DamageType::Bullet, stats.GetPlayerStat(StatsList::BulletsDefence));
    Defence.SetValue(DamageType::Energy, stats.GetPlayerStat(StatsList::EnergyDefence));
    Defence.SetValue(DamageType::Explosion, stats.GetPlayerStat(StatsList::ExplosionsDefence));
    stats.UpdateStats();
    animController->UpdatePlayerStats();
    weaponController->UpdatePlayerStats();
}

void Player::OnStart() {
    const auto arena = GameplayFlowManager::Instance();
    const auto heroes = PlayerManager::Instance();
    // A hero that is swapped in during the match carries on where the last one stood.
    if (arena && arena->PlayerRespawn == PlayerRespawnOptions::Random && heroes->DefaulPlayer == this) {
        const auto& points = PlayerDieManager::Instance()->RessurectPoints;
        if (!points.empty()) {
            // The upper bound is the last index, so ten points give 0 to 9. An empty list would
            // make it -1, hence the check before.
            const Ref<Node> point = points[Random().Int(0, static_cast<int>(points.size()) - 1)];
            TeleportTo(point->Position(), point->Rotation());
        }
    }
    forceField = heroes->CurrentStuffHelper->ForceField;
}

void Player::OnEnable() {
    Human::OnEnable();
    PlayerEnableEvent.Raise();
    animController->SetCapsuleToVertical();
}

void Player::OnDisable() { PlayerDisableEvent.Raise(); }

void Player::OnStep() {
    Human::OnStep();
    IsSwiming = CheckSwiming();
    IsDrowning = CheckDrowning();
    UpdateWaterEffect();
    // A remote hero still gets the base step and the water checks, but is neither steered nor
    // animated from here.
    if (Remote) return;

    ReadInputs();
    ProceedStamina();
    Health.DoFixedUpdate();
    if (MoveToCar) {
        MoveToCarFunction(inputs.moveInput);
    } else {
        MoveFromCamera();
    }
    Footsteps();
    // A full diagonal of (1, 1) has length 1.41 and is cut to 1, so it is no faster than straight
    // ahead. The walk key inverts the default: it halves the move of a hero who normally runs, and
    // gives full speed to one who normally walks.
    move = ClampLength(move, 1) * (Held(InputType::Walk) != WalkByDefault ? WalkShare : 1);

    if (Dead) hero_camera::UseDeadMode();
    // Comes after the dead camera is set, so in the step of a resurrection the ordinary mode wins.
    if (inputs.reset) {
        hero_camera::ResetMode();
        Resurrect();
    }
    Drive(AttackAndAim());
}

void Player::ReadInputs() {
    // Assigned as a whole, so no input survives from the step before, and the stages that follow
    // all see the same values.
    inputs = {
        .moveInput = InputManager::Instance()->GetInput<Vec2>(InputType::Move, {}),
        .crouch = Held(InputType::Crouch),
        .sprint = Held(InputType::Sprint),
        .reset = Held(InputType::Reset),
        .jump = Held(InputType::Jump),
        .shootRope = Held(InputType::ShootRope),
        .fly = Held(InputType::Fly),
    };
}

void Player::MoveFromCamera() {
    // On foot the camera's pitch is removed and the length restored, so looking down does not slow
    // the run. In flight the pitch stays, and the hero climbs or dives along the view.
    Vec3 forward = IsFlying() ? cam->Forward() : Normalized(Flat(cam->Forward()));
    Vec3 right = cam->Right();
    if (InputManager::Instance()->GetInput<Vec2>(InputType::Rotate, {}) != Vec2(0)) lastLookAt = Time::Now();
    if (!IsFlying() && ui::StickBinding::KeysSteer()) {
        // Keys cannot ease a run round as a thumb does, so they keep the heading they started on, or the one the
        // player has just looked to.
        if (!keyHeading || Time::Now() - lastLookAt < LookSetsHeadingFor) keyHeading = forward;
        forward = *keyHeading;
        // Derived from the kept heading and not from the camera, so the sideways keys stay square
        // to it: a forward of (0, 0, 1) gives a right of (1, 0, 0).
        right = Vec3(forward.z, 0, -forward.x);
    } else {
        // Forgotten in flight and under a stick, so the next run by keys starts from the view of
        // that moment.
        keyHeading.reset();
    }
    move = inputs.moveInput.y * forward + inputs.moveInput.x * right;
    // Steering by hand ends any walk to a car, so the next one starts with its timer and stick
    // check cleared.
    moveToCarTimer = 0;
    stickRestedOnWayToCar = false;
    if (agent) agent->SetEnabled(false);
}

AttackState Player::AttackAndAim() {
    const bool fire = Held(InputType::Fire) && !Dead && animController->CanShootInCurrentState();
    const bool aim = Held(InputType::Aim) && !Dead && !inputs.shootRope &&
                     (animController->AnimOnGround || IsFlying()) && CurrentWeapon().Is<RangedWeapon>();
    if (const auto targeting = TargetManager::Instance(); targeting && targeting->UseAutoAim) {
        targeting->MoveCrosshair = !fire && targeting->AutoAimTarget;
        targeting->ColorCrosshair = targeting->MoveCrosshair;
    }

    AttackState attack = UpdateAttackState(fire);
    if (attack.CanAttack) Attack();

    const MoveState previous = state;
    // Aiming has two sources: `attack.Aim` follows from firing or a melee strike, `aim` from the
    // player's aim control.
    DecideMoveState(attack.Aim || aim);
    ShowMoveState(previous, attack);
    // The wish to aim may have been refused, for example by a sprint, so the flag is rewritten
    // from the state that was chosen.
    attack.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    return attack;
}

void Player::DecideMoveState(bool aiming) {
    const bool settled = !needToSwitchDefMoveState;
    // The first case that fits wins, so sprint beats aim and aim beats crouch. A sprint in mid-air
    // without flight gives the default state.
    if (settled && inputs.sprint && !inputs.fly) {
        state = IsFlying()                     ? MoveState::FlySprint
                : animController->AnimOnGround ? MoveState::Sprint
                                               : MoveState::Default;
    } else if (settled && aiming) {
        state = IsFlying() ? MoveState::FlyAim : MoveState::Aim;
    } else if (settled && inputs.crouch) {
        state = MoveState::Crouch;
    } else if (inputs.fly && animController->UseSuperFly && animController->CanStartSuperFly()) {
        // Within 0.3 seconds of the last toggle the key changes nothing, so one press does not
        // switch flight on and off in successive steps.
        if (Time::Now() - moveStateSwitchTime <= FlyTogglePause) return;
        // Only the default state is toggled here. `state` takes it over in a later step, through
        // the last branch, and until then the flag keeps sprint, aim and crouch from cutting in.
        defMoveState = IsFlying() ? MoveState::Default : MoveState::Fly;
        needToSwitchDefMoveState = true;
        moveStateSwitchTime = Time::Now();
    } else {
        needToSwitchDefMoveState = false;
        state = defMoveState;
    }
}

void Player::ShowMoveState(MoveState previous, const AttackState& attack) {
    // The change is noted on foot as well, but it moves the camera only in flight.
    if (nearWalls != animController->FlyNearWalls()) {
        nearWalls = !nearWalls;
        const char* openView = state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly";
        if (IsFlying()) hero_camera::SetSubMode(nearWalls ? "SuperFlyNearWalls" : openView);
    }
    // Stands after the wall check, because walls can come near or fall away while the state stays
    // the same.
    if (state == previous) return;

    if (state == MoveState::Fly) Controls::SetControlsSubPanel(ControlsType::Character, FlightSubPanel);
    if (state == MoveState::Default) ShowOnFootControls();
    hero_camera::SetSubMode(CameraViewOf(state, attack));
    if (state == MoveState::Sprint) hero_camera::StartSprintShake();
    if (previous == MoveState::Sprint) hero_camera::StopSprintShake();
}

void Player::ShowOnFootControls() { Controls::SetControlsSubPanel(ControlsType::Character, OnFootSubPanel); }

void Player::SetSuperSprint(bool sprinting) {
    const bool superSprint = UseSuperSprint && sprinting && !MoveToCar;
    // The animation flag and the knock-down threshold are set together, so both fall back as soon
    // as the sprint ends or a walk to a car begins.
    animController->useSuperSpeed = superSprint;
    OnCollisionKnockingTreshold =
        superSprint ? SuperheroOnCollisionKnockingTreshold : NormalOnCollisionKnockingTreshold;
}

void Player::Drive(AttackState attack) {
    // Outer input replaces only this last stage. The player's own stamina, attack and camera
    // changes for the step have been made by now.
    if (useOuterInput) {
        SetSuperSprint(OuterInput.sprint);
        animController->Move(OuterInput);
        return;
    }
    if (MoveToCar || PlayerInteractionsManager::Instance()->inVehicle || IsSwiming) {
        // Keeps the weapon types and resets the rest, so the controller still knows what is held
        // but is given no attack.
        attack = {.RangedWeaponType = attack.RangedWeaponType, .MeleeWeaponType = attack.MeleeWeaponType};
    }
    SetSuperSprint(inputs.sprint);
    // Stamina is only compared here; the charge for a jump hangs on `JumpEvent`. During a walk to
    // a car, jump and sprint are withheld.
    animController->Move({
        .camMove = move,
        .inputMove = Vec3(inputs.moveInput, 0),
        .lookPos = GetNode()->Position() + LookVector() * LookDistance,
        .crouch = state == MoveState::Crouch,
        .jump = inputs.jump && !MoveToCar,
        .jumpAffordable = stats.stamina.Current >= StaminaPerJump,
        .die = Dead,
        .reset = inputs.reset,
        .sprint = inputs.sprint && !MoveToCar,
        .shootRope = inputs.shootRope,
        .fly = IsFlying(),
        .AttackState = attack,
    });
}

// The limit is twice the controller's `MaxHigh`: with 50 there, a flying hero is too high above
// 100.
bool Player::ToHighToFly() const { return IsFlying() && GetNode()->Position().y > 2 * animController->MaxHigh; }

bool Player::IsFreeOnFoot() const {
    // A hero knocked down lies as a ragdoll, with his own node put away.
    return IsLive() && !Dead && !IsFlying() && !MoveToCar && !isInCasingState && animController &&
           animController->IsOnFootOnTheGround();
}

Vec3 Player::LookVector() const {
    const Vec3 facing = GetNode()->Forward();
    if (!cam) return facing;
    const Vec3 view = cam->Forward();
    // A view that points behind the hero is mirrored to his front: facing (0, 0, 1), a view of
    // (0.6, 0, -0.8) becomes (0.6, 0, 0.8).
    return Dot(view, facing) < 0 ? Reflect(view, facing) : view;
}

// Keeps the turn about the vertical axis and levels the other two.
void Player::ResetRotation() { GetNode()->SetEuler({0, GetNode()->Euler().y, 0}); }

void Player::TeleportTo(Vec3 position, Quat rotation) {
    GetNode()->SetPose(position, rotation);
    // Told after the move, so that the path it remembers does not join the old place to the new
    // one.
    if (dontGoThroughThings) dontGoThroughThings->ForgetPath();
}

// Uses the ragdoll's copy routine on the hero's own model, so matched parts also get
// `LayerNumber`, and any rigid bodies among them the last push.
void Player::BakeRootModelOnPose(Ref<Node> pose) { CopyTransformRecurse(pose, rootModel); }

Ref<WeaponController> Player::WeaponController() {
    // Looked up on demand, so it also works before `Initialization` has run.
    if (!weaponController) weaponController = GetNode()->Get<game::WeaponController>();
    return weaponController;
}

// Call it only with a weapon in hand, since the kind of ammunition is read straight from it.
void Player::AddAmmoForCurrentWeapon() { ConsumablesManager::Instance()->AddAmmo(CurrentWeapon()->AmmoType); }

bool Player::CheckIsPlayerWeapon(Ref<Weapon> weapon) {
    return WeaponController()->CheckIsThisWeaponControllerWeapon(weapon);
}

void Player::ShowWeapon() { WeaponController()->ShowWeapon(); }

void Player::LostCurrentWeapon() const {
    if (GameManager::ShowDebugs()) Log::Info("Need implement this function in weapon controlle");
}

}  // namespace game
