/*
 * Assembles the animation state graphs of the hero, fighting NPCs, bystanders, ragdolls getting
 * up, the shop dummy and cyclists. The two fighting graphs have a lower layer for the whole body,
 * made of interlinked ways of moving plus one-off actions, and an upper one for the arms from the
 * spine up. The layers talk through the "Busy" bool: whole-body states set it, and the arms then
 * go to rest. States and parameters are tied together by name, so a string has to be spelled alike
 * wherever it appears. Each public function hands out a graph that Cached builds on first use.
 */
#include "content/characters/Graphs.h"

#include <map>

#include "content/characters/Clips.h"
#include "content/characters/Poses.h"
#include "content/sounds/Sounds.h"
#include "engine/animation/Animator.h"
#include "engine/base/ProcessState.h"
#include "game/combat/effects/PunchEffect.h"
#include "game/combat/weapons/AttackAssistants.h"
#include "game/npc/controllers/SmartHumanoidAnimationController.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"
#include "game/vehicles/VehicleType.h"
#include "game/world/sound/SoundControllers.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using Conditions = std::vector<Condition>;
using Transitions = std::vector<Transition>;
using Kind = AnimationParameter::Kind;
using namespace when;

// Joins two lists into a new one. The left one is taken by value, so shared lists such as the base
// conditions below stay as they are and can be extended many times.
template <class Item>
std::vector<Item> operator+(std::vector<Item> first, const std::vector<Item>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

AnimationGraphPtr Cached(const std::string& name, const std::function<AnimationGraph()>& build) {
    // A new name gives an empty pointer, which is what triggers the build. The name alone decides
    // what comes back, so two builders under one name would share the first one's graph. The
    // reference stays valid if the map grows meanwhile.
    AnimationGraphPtr& graph = ProcessState<std::map<std::string, AnimationGraphPtr>>()[name];
    if (!graph) graph = std::make_shared<AnimationGraph>(build());
    return graph;
}

std::vector<AnimationParameter> Parameters(Kind kind, std::initializer_list<const char*> names, float initial = 0) {
    std::vector<AnimationParameter> parameters;
    for (const char* name : names) parameters.push_back({name, kind, initial});
    return parameters;
}

/// Those that the hero and fighting NPCs share.
std::vector<AnimationParameter> FightingParameters() {
    // The starting values matter before any controller has written to them: speeds of 1 play clips
    // at their normal pace, a weapon type of -1 means unarmed to the arms layer, and OnGround
    // starts set so that a new character stands instead of falling.
    return Parameters(Kind::Float, {"Forward", "Turn", "StrafeDir", "Jump"}) +
           Parameters(Kind::Float, {"ShootSpeed", "MeleeWeaponAttackSpeed"}, 1) +
           Parameters(Kind::Int, {"Melee", "RangedWeaponType"}, -1) +
           Parameters(Kind::Int, {"MeleeWeaponType", "VehicleType"}) + Parameters(Kind::Bool, {"OnGround"}, 1) +
           Parameters(Kind::Trigger, {"StartInCar"}) +
           Parameters(Kind::Bool, {"Strafe", "IsMoving", "DoMelee", "DoSmash", "RangedWeaponShoot",
                                   "RangedWeaponRecharge", "ForceGet", "DeadInCar", "Busy"});
}

/// Keeps the weapon poses off the arms while its state needs them.
class NeedsWholeBody final : public StateBehaviour {
public:
    // Set on each update, not once on entry: when one such state gives way to another, the exit of
    // the old one clears the bool, and the next update of the new one sets it again.
    void OnStateUpdate(Animator& animator, const StateInfo&) override { animator.SetBool("Busy", true); }
    void OnStateExit(Animator& animator, const StateInfo&) override { animator.SetBool("Busy", false); }
};

// With empty exits the state holds until a transition from any state takes the character out of
// it, as with the dead and the seated.
AnimationState WholeBody(std::string name, AnimationClipPtr clip, Transitions exits) {
    return {.Name = std::move(name),
            .Clips = {{std::move(clip)}},
            .Transitions = std::move(exits),
            .Behaviours = {WithBehaviour<NeedsWholeBody>()}};
}

/// Plays once and then hands back to the feet.
AnimationState Once(std::string name, AnimationClipPtr clip, float exitTime = 0.88f) {
    return WholeBody(std::move(name), std::move(clip), {{.To = "Grounded", .ExitTime = exitTime}});
}

/// Plays for as long as the bool of its own name is set.
AnimationState While(const std::string& name, AnimationClipPtr clip) {
    // This covers the way out; the way in is the matching Set condition that the graph's builder
    // adds.
    return WholeBody(name, std::move(clip), {{"Grounded", {Clear(name)}}});
}

// Appends to the behaviours, so a whole-body state keeps the one that marks it busy.
AnimationState WithSound(AnimationState state, const auto& sound) {
    state.Behaviours.push_back(WithBehaviour(sound));
    return state;
}

/// A way of getting about, and when it applies. No two apply at once.
struct Footing {
    AnimationState State;
    Conditions When;
};

/// States that each lead to the actions, and else to whichever other one applies.
std::vector<AnimationState> Interlinked(const std::vector<Footing>& footings, const Transitions& actions) {
    std::vector<AnimationState> states;
    for (const Footing& from : footings) {
        AnimationState& state = states.emplace_back(from.State);
        // Actions come first, then the state's own transitions, then the links to the other
        // footings, so the special cases are listed ahead of the general ones. The hero's
        // Airborne, for example, gets 10 actions, 1 hard landing and 9 links.
        state.Transitions = actions + state.Transitions;
        for (const Footing& to : footings) {
            // Compares addresses, which works because both loops walk the same vector by
            // reference.
            if (&to != &from) state.Transitions.push_back({to.State.Name, to.When, 0.2f});
        }
    }
    return states;
}

/// Blows, aiming and shooting, above the hips.
AnimationLayer Arms(const BehaviourFactory& shoots, const std::vector<BehaviourFactory>& swings) {
    const Conditions free{Clear("Busy")};
    // Weapon types are whole numbers, so the thresholds lie halfway between them: above -0.5 means
    // 0 or more, and the long guns below are types 2 to 8.
    const Conditions armed = free + Conditions{Clear("DoMelee"), Above("RangedWeaponType", -0.5f)};
    const Conditions longGun{Above("RangedWeaponType", 1.5f), Below("RangedWeaponType", 8.5f)};
    const auto restUnless = [](Condition condition) { return Transition{"Rest", {std::move(condition)}, 0.2f}; };
    const Transition unarmed = restUnless(Below("RangedWeaponType", -0.5f));

    Transitions strikes;
    std::vector<AnimationState> blows;
    for (const auto& [move, clip] : clips::Blows()) {
        const std::string name = fmt::format("Blow{}", move);
        // State name and condition come from the same move number: move 3 gives "Blow3", entered
        // when DoMelee is set and Melee equals 3. A blow has no strikes among its own exits, so
        // the next one has to start from Guard.
        strikes.push_back({name, free + Conditions{Set("DoMelee"), Equal("Melee", move)}, 0.08f});
        blows.push_back({.Name = name,
                         .Clips = {{clip}},
                         .SpeedParameter = "MeleeWeaponAttackSpeed",
                         .Transitions = {{.To = "Guard", .Fade = 0.1f, .ExitTime = 0.85f}},
                         .Behaviours = swings});
    }
    const Transitions attacks = strikes + Transitions{{"Shoot", armed + Conditions{Set("RangedWeaponShoot")}, 0.04f},
                                                      {"Reload", armed + Conditions{Set("RangedWeaponRecharge")}}};
    // Listed after the strikes wherever both appear, so it catches DoMelee when Melee names no
    // blow, as with its starting value of -1.
    const Transition guard{"Guard", free + Conditions{Set("DoMelee")}};
    const Transition aim{"Aim", armed + Conditions{Set("Strafe")}, 0.1f};

    // Conditions within a transition must hold together, so alternatives need a transition each.
    // Carry therefore has three ways to Rest: off the ground, type below 2, and type above 8. The
    // second also covers losing the weapon, type -1. Rest itself has no clip. A shot fired without
    // aiming runs Rest, Shoot, Aim and, with Strafe clear, back to Rest.
    const std::vector<AnimationState> states{
        {.Name = "Rest",
         .Transitions = attacks + Transitions{guard, aim, {"Carry", armed + longGun + Conditions{Set("OnGround")}}}},
        {.Name = "Guard",
         .Clips = clips::Guards(),
         .BlendX = "MeleeWeaponType",
         .Transitions = attacks + Transitions{{"Rest", {Clear("DoMelee")}, 0.4f}}},
        {.Name = "Carry",
         .Clips = {{clips::Hold("Carry", poses::Carry)}},
         .Transitions = attacks + Transitions{guard, aim, restUnless(Clear("OnGround")),
                                              restUnless(Below("RangedWeaponType", 1.5f)),
                                              restUnless(Above("RangedWeaponType", 8.5f))}},
        {.Name = "Aim",
         .Clips = clips::Aims(),
         .BlendX = "RangedWeaponType",
         .Transitions = attacks + Transitions{guard, unarmed, {"Rest", {Clear("Strafe")}, 0.4f}}},
        // It is left before the point at which it would fire a second time.
        {.Name = "Shoot",
         .Clips = clips::Shots(),
         .BlendX = "RangedWeaponType",
         .SpeedParameter = "ShootSpeed",
         .Transitions = {guard, {"Aim", {Clear("RangedWeaponShoot")}, 0.04f, 0.55f}},
         .Behaviours = {shoots}},
        {.Name = "Reload", .Clips = clips::Reloads(), .Transitions = {guard, {"Aim", {Clear("RangedWeaponRecharge")}}}},
    };
    // Each way out of Rest requires Busy to be clear, so the arms stay there for as long as a
    // whole-body state keeps it set. The mask limits the layer to the spine and what hangs from
    // it.
    return {.States = states + blows, .FromAnyState = {{"Rest", {Set("Busy")}}}, .Mask = {"spine"}};
}

/// The flame is thrown above the hips too, which leaves the legs free to walk and jump.
AnimationLayer HeroArms() {
    AnimationLayer arms =
        Arms(WithBehaviour<ShootingAssistant>(), {WithBehaviour<MeleeHitAssistant>(), WithBehaviour<PunchEffect>()});
    arms.States.push_back(
        {.Name = "FlameThrower", .Clips = {{clips::ArmsOut()}}, .Transitions = {{"Rest", {Clear("FlameThrower")}}}});
    // Requires Busy to be clear, or this and the transition to Rest above could both apply and
    // pull the arms to and fro.
    arms.FromAnyState.push_back({"FlameThrower", {Set("FlameThrower"), Clear("Busy")}, 0.1f});
    return arms;
}

/// Forward by turn, in radians: a run banks into the turn, and the slower paces keep upright at any turn.
std::vector<BlendPoint> GroundedBlend() {
    constexpr float SharpTurn = 0.5f;  // Radians.
    constexpr float Bank = 22;         // Degrees at a sharp turn.
    std::vector<BlendPoint> points;
    for (const float turn : {-SharpTurn, 0.0f, SharpTurn}) {
        // Gives -22, 0 and 22 degrees for the three turns. The fastest run leans 1.3 times as far,
        // 28.6 degrees.
        const float bank = Bank * turn / SharpTurn;
        points.push_back({clips::Idle(), {0, turn}});
        points.push_back({clips::Walk(), {0.4f, turn}});
        points.push_back({clips::Run(5.5f, bank), {0.8f, turn}});
        points.push_back({clips::Run(8.5f, bank * 1.3f), {1, turn}});
    }
    return points;
}

std::vector<Footing> HeroFootings() {
    // The conditions nest into an order of precedence: rope, then own flight, water, ground, wall,
    // glide, and Airborne for what is left. Some footing applies for any mix of the bools, and a
    // new one must be carved out of an existing one to keep that so. Mind that "Flying" is the
    // flight on the rope and "IsFlying" the hero's own.
    const Conditions untied{Clear("Flying")};
    const Conditions dry = untied + Conditions{Clear("IsFlying"), Clear("IsOnWater")};
    const Conditions afoot = dry + Conditions{Set("OnGround")};
    const Conditions aloft = dry + Conditions{Clear("OnGround"), Clear("NearWall")};
    // Only Airborne has this. Its conditions overlap with those of Grounded, and it wins by
    // standing ahead of the links that Interlinked appends: with the landings enabled, a Jump of
    // -12 gives HeroLanding and one of -5 plain Grounded.
    const Transition landsHard{"HeroLanding", afoot + Conditions{Set("UseSuperheroLandings"), Below("Jump", -9)},
                               0.05f};
    return {
        {{.Name = "Grounded",
          .Clips = GroundedBlend(),
          .BlendX = "Forward",
          .BlendY = "Turn",
          .SpeedParameter = "GroundedSpeedMultiplier"},
         afoot + Conditions{Clear("Strafe"), Clear("Crouch")}},
        {{.Name = "Strafe", .Clips = clips::Strafes(0.8f, 3.2f), .BlendX = "StrafeDir", .BlendY = "Forward"},
         afoot + Conditions{Set("Strafe")}},
        {{.Name = "Crouch", .Clips = clips::Crouches(), .BlendX = "Forward", .BlendY = "Turn"},
         afoot + Conditions{Clear("Strafe"), Set("Crouch")}},
        {{.Name = "Airborne",
          .Clips = clips::Airborne(),
          .BlendX = "Jump",
          .BlendY = "JumpLeg",
          .Transitions = {landsHard}},
         aloft + Conditions{Clear("Gliding")}},
        {{.Name = "Glide", .Clips = {{clips::Glide()}}}, aloft + Conditions{Set("Gliding")}},
        {{.Name = "Climb", .Clips = clips::Climbing(), .BlendX = "StrafeDir", .BlendY = "Forward"},
         dry + Conditions{Clear("OnGround"), Set("NearWall")}},
        {{.Name = "Swim", .Clips = clips::Swimming(), .BlendX = "Forward"},
         untied + Conditions{Clear("IsFlying"), Set("IsOnWater")}},
        {{.Name = "Fly", .Clips = clips::Flying(), .BlendX = "Forward"},
         untied + Conditions{Set("IsFlying"), Clear("Sprint")}},
        {{.Name = "FastFly", .Clips = {{clips::FastFlight()}}}, untied + Conditions{Set("IsFlying"), Set("Sprint")}},
        {{.Name = "RopeFlight", .Clips = {{clips::RopeFlight()}}}, {Set("Flying")}},
    };
}

std::vector<AnimationState> HeroVehicleStates() {
    // The ways in end in Seated once their clip has run. Both seated states have no exits, so
    // leaving the vehicle is up to the interruptions in BuildHeroGraph.
    const Transitions toSeat{{.To = "Seated", .ExitTime = 1}};
    return {WholeBody("GetIn", clips::GetIn(), toSeat),
            WholeBody("PullDriverOut", clips::PullDriverOut(), toSeat),
            WholeBody("Mount", clips::Mount(), toSeat),
            WholeBody("Seated", clips::Seated(), {}),
            WholeBody("SlumpedInSeat", clips::Seated(true), {}),
            Once("GetOut", clips::GetOut(1.1f)),
            Once("JumpOut", clips::JumpOut(), 1)};
}

AnimationGraph BuildHeroGraph() {
    const std::vector<AnimationState> moves{
        Once("DoGroundPunch", clips::GroundPunch()),
        Once("DoElectroShot", clips::Hurl()),
        Once("ThunderBolt", clips::CallLightning()),
        WithSound(Once("DoAbility", clips::Kick()), PlaySoundOnAnimation(Clip(Sound::Swing))),
        Once("DoSmash", clips::GroundPunch("Smash")),
        While("ElectroCharging", clips::ArmsOut()),
        While("MeteorSwarm", clips::ArmsRaised()),
        While("SuperSonicStrike", clips::Dash())};
    Transitions actions{{"RopeDrag", {Set("ShootRopeDrag")}, 0.1f}, {"Fail", {Set("RopeFail")}, 0.1f}};
    // Each move is entered by the parameter that bears its state's name, trigger or bool. To add
    // one, put it in the list above and declare a parameter of that name; the two rope actions are
    // written out because their names differ.
    for (const AnimationState& move : moves) actions.push_back({move.Name, {Set(move.Name)}, 0.1f});

    const std::vector<AnimationState> others{
        Once("RopeDrag", clips::RopeThrow(true)), Once("Fail", clips::RopeThrow(false)),
        WithSound(Once("HeroLanding", clips::HeroLanding()), PlaySoundTypeOnAnimation(TypeOfSound::HardLanding)),
        WholeBody("Dead", clips::Collapse(), {})};
    // Several share a trigger, so the narrower case stands first: JumpOut before GetOut, Mount and
    // PullDriverOut before GetIn, SlumpedInSeat before Seated. Put GetIn first and its condition
    // would also hold for the other two. Reset and RopeFlight may enter the state they are already
    // in, which restarts it. Reset is also a way out of Dead, which has no exits of its own.
    const Transitions interruptions{
        {"Dead", {Set("Die")}},
        {.To = "Grounded", .When = {Set("Reset")}, .ToSelf = true},
        {"JumpOut", {Set("GetOut"), Set("JumpOut")}, 0},
        {"GetOut", {Set("GetOut")}, 0},
        {"Mount",
         {Set("GetIn"), Above("VehicleType", static_cast<int>(VehicleType::Any)),
          Below("VehicleType", static_cast<int>(VehicleType::Copter))}},
        {"PullDriverOut", {Set("GetIn"), Set("ForceGet")}},
        {"GetIn", {Set("GetIn")}},
        // Already in the seat, alive or dead.
        {"SlumpedInSeat", {Set("StartInCar"), Set("DeadInCar")}, 0},
        {"Seated", {Set("StartInCar")}, 0},
        {.To = "RopeFlight", .When = {Set("ShootRopeFly")}, .Fade = 0.1f, .ToSelf = true},
    };
    return {.Parameters =
                FightingParameters() + Parameters(Kind::Float, {"JumpLeg"}) +
                Parameters(Kind::Float, {"GroundedSpeedMultiplier"}, 1) +
                Parameters(Kind::Bool, {"Crouch", "Sprint", "Flying", "IsFlying", "Gliding", "NearWall", "IsOnWater",
                                        "UseSuperheroLandings", "JumpOut", "CharacterLeftFromVehicle",
                                        "ElectroCharging", "FlameThrower", "MeteorSwarm", "SuperSonicStrike"}) +
                Parameters(Kind::Trigger, {"Die", "Reset", "GetIn", "GetOut", "ShootRopeFly", "ShootRopeDrag",
                                           "RopeFail", "DoGroundPunch", "DoElectroShot", "ThunderBolt", "DoAbility"}),
            .Layers = {{.States = Interlinked(HeroFootings(), actions) + moves + others + HeroVehicleStates(),
                        .FromAnyState = interruptions},
                       HeroArms()}};
}

// Forward has another scale here than for the hero: his blend ends at 1, which for a fighter is
// the slow run, and the fast one lies at 2.5.
AnimationGraph BuildFighterGraph() {
    // Even its fastest stays under the speed that knocks an NPC down.
    const std::vector<Footing> footings{
        {{.Name = "Grounded",
          .Clips =
              {{clips::Idle()}, {clips::Walk(), {0.5f, 0}}, {clips::Run(3), {1, 0}}, {clips::Run(7.5f), {2.5f, 0}}},
          .BlendX = "Forward"},
         {Set("OnGround"), Clear("Strafe")}},
        {{.Name = "Strafe", .Clips = clips::Strafes(1, 2.6f), .BlendX = "StrafeDir", .BlendY = "Forward"},
         {Set("OnGround"), Set("Strafe")}},
        {{.Name = "Airborne", .Clips = clips::Airborne(), .BlendX = "Jump"}, {Clear("OnGround")}},
    };
    // The first two go back to Grounded when their clip is over, while FallOut keeps its last pose
    // because it has no exits.
    std::vector<AnimationState> exits{Once("ThrownOut", clips::ThrownOut(false), 1),
                                      Once("GetOut", clips::GetOut(2.8f), 1),
                                      WholeBody("FallOut", clips::ThrownOut(true), {})};
    for (AnimationState& exit : exits) exit.Behaviours.push_back(WithBehaviour<ForceGetOutReset>());

    // For a fighter StartInCar plays the way out of the vehicle, whereas it puts the hero into the
    // seat. The plain GetOut is last, since its single condition also holds in the other two
    // cases.
    const Transitions leavesVehicle{{"FallOut", {Set("StartInCar"), Set("DeadInCar")}, 0},
                                    {"ThrownOut", {Set("StartInCar"), Set("ForceGet")}, 0},
                                    {"GetOut", {Set("StartInCar")}, 0}};
    // Reached from the three footings alone, so it can't cut into an exit from a vehicle.
    const std::vector<AnimationState> smash{Once("Smash", clips::GroundPunch("Smash"))};
    return {.Parameters = FightingParameters(),
            .Layers = {{.States = Interlinked(footings, {{"Smash", {Set("DoSmash")}}}) + smash + exits,
                        .FromAnyState = leavesVehicle},
                       Arms(WithBehaviour<NPCShootingAssistant>(), {WithBehaviour<NPCMeleeHitAssistant>()})}};
}

AnimationGraph BuildPreviewGraph() {
    using namespace poses;
    const Pose akimbo =
        Pose{.Back = {-5, 0, 0}, .RightLeg = {{0.2f, 0.08f, 0}}, .LeftLeg = {{0.2f, 0.08f, 0}}}.WithArms(
            {{0.2f, -0.42f, 0.06f}});
    const Pose showsHands = Stand.WithArms({{0.24f, -0.2f, 0.32f}});
    const Pose showsWrist = Stand.WithArms({{0.05f, -0.1f, 0.3f}}, {});
    const Pose showsBlade = Stand.WithArms({{0.26f, -0.22f, 0.32f}, {15, 0, 0}, 1}, {});
    // In the order of the shop's poses.
    const Pose shown[] = {
        Stand,      AimRifle, AimPistol,       Guard,  Carry,      AimHeavy, AimRocket,
        showsWrist, akimbo,   showsHands,      akimbo, showsBlade, Shoulder, Stand.WithArms({{0.55f, 0.42f, 0.08f}}),
        Shoulder,   Hover,    Cast.Mirrored(), Kneel,  Climb,      HighKick};
    AnimationLayer layer;
    for (const Pose& pose : shown) {
        // Taken before the state is added, so it equals the pose's place in the array: Stand is 0,
        // AimRifle 1 and HighKick 19. Poses that occur twice, such as akimbo at 8 and 10, need
        // both entries, or those after them would shift. A number outside the range matches no
        // transition and leaves the current pose.
        const int index = static_cast<int>(layer.States.size());
        const std::string name = fmt::format("Pose{}", index);
        layer.States.push_back({.Name = name, .Clips = {{clips::Hold(name, pose)}}});
        layer.FromAnyState.push_back({name, {Equal("AnimationType", index)}, 0.3f});
    }
    return {.Parameters = Parameters(Kind::Int, {"AnimationType"}), .Layers = {layer}};
}

}  // namespace

AnimationGraphPtr HeroGraph() { return Cached("Hero", BuildHeroGraph); }

AnimationGraphPtr FighterGraph() { return Cached("Fighter", BuildFighterGraph); }

AnimationGraphPtr PreviewGraph() { return Cached("Preview", BuildPreviewGraph); }

AnimationGraphPtr QuietGraph() {
    return Cached("Quiet", [] {
        // The two states test opposite values of one bool, so they can't both ask for a change.
        const AnimationState stand{
            .Name = "Stand", .Clips = {{clips::Idle()}}, .Transitions = {{"Walk", {Set("Walk")}, 0.25f}}};
        const AnimationState walk{
            .Name = "Walk", .Clips = {{clips::Walk()}}, .Transitions = {{"Stand", {Clear("Walk")}, 0.25f}}};
        return AnimationGraph{.Parameters = Parameters(Kind::Bool, {"Walk"}), .Layers = {{.States = {stand, walk}}}};
    });
}

AnimationGraphPtr WakeUpGraph() {
    return Cached("WakeUp", [] {
        // Lying has no clip and waits for either bool. Without a fade, the chosen clip takes over
        // at once. Both ways up are final states, so another try needs the animator to start
        // afresh.
        const AnimationState lying{
            .Name = "Lying",
            .Transitions = {{"FromBack", {Set("GetUpFromBack")}, 0}, {"FromChest", {Set("GetUpFromChest")}, 0}}};
        return AnimationGraph{.Parameters = Parameters(Kind::Bool, {"GetUpFromBack", "GetUpFromChest"}),
                              .Layers = {{.States = {lying,
                                                     {.Name = "FromBack", .Clips = {{clips::GetUp(true)}}},
                                                     {.Name = "FromChest", .Clips = {{clips::GetUp(false)}}}}}}};
    });
}

AnimationGraphPtr BicycleGraph() {
    return Cached("Bicycle", [] {
        // Speed scales the playback on top of the fixed 0.55. It starts at 0, so the pedals stand
        // still until it is set.
        return AnimationGraph{
            .Parameters = Parameters(Kind::Float, {"Steer", "Speed"}) + Parameters(Kind::Int, {"Direction"}) +
                          Parameters(Kind::Bool, {"Revers", "Sit", "Enter"}),
            .Layers = {
                {.States = {
                     {.Name = "Pedal", .Clips = {{clips::Pedal()}}, .Speed = 0.55f, .SpeedParameter = "Speed"}}}}};
    });
}

}  // namespace content
