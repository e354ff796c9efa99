/*
 * Builds the values a camera set starts from before a text is laid over them. Shared entries and a
 * few helper functions give parameter maps, which are copied under mode names, so the modes of a
 * set have the same names and kinds; blending depends on that. The first mode listed must be
 * "Default", the one LoadDefault starts in and the one the others are checked against. The shared
 * entries are built at static initialisation, so no static of another source file may call
 * Defaults in its own initialiser.
 */
#include "game/camera/config/Configs.h"

using namespace engine;

namespace game {
namespace {

using Range = Config::RangeParam;
using ParamMap = Config::ParamMap;
using Entry = ParamMap::Entry;

// Ranges read value, lowest, highest: 60, within 20 to 100. The bounds serve the overlay's slider;
// setters and texts are not held to them.
const Entry Fov{"FOV", Range{60, 20, 100}};
const Entry ChaseDistance{"Distance", Range{2, 0, 10}};
const Entry TurnSpeedX{"RotationSpeedX", Range{8, 0, 10}};
const Entry TurnSpeedY{"RotationSpeedY", Range{5, 0, 10}};
const Entry LowestLook{"RotationYMax", Range{80, 0, 80}};
const Entry HighestLook{"RotationYMin", Range{-80, -80, 0}};
const Entry NoOffset{"TargetOffset", Vec3(0)};
const Entry NoSpring{"Spring", Range{0, 0, 1}};
const Entry NoDeadZone{"DeadZone", Vec2(0)};
const Entry Perspective{"Orthographic", false};

/// The first with the entries of the second replaced or added.
ParamMap With(ParamMap params, const ParamMap& changes) {
    // An entry is replaced whole, so a change to a range must state its bounds again, as "FOV"
    // does for aiming. The caller's map stays as it was, since `params` is a copy.
    for (const auto& [name, param] : changes) params[name] = param;
    return params;
}

Config::Modes Alike(std::initializer_list<const char*> names, const ParamMap& params) {
    Config::Modes modes;
    for (const char* name : names) modes.Add(name, params);
    return modes;
}

ParamMap ChaseParams() {
    return {Fov,
            ChaseDistance,
            TurnSpeedX,
            TurnSpeedY,
            LowestLook,
            HighestLook,
            NoOffset,
            {"FollowCoef", Range{1, 0, 10}},
            NoSpring,
            {"DefaultYRotation", Range{0, -80, 80}},
            {"AutoYRotation", Range{0, 0, 1}},
            NoDeadZone};
}

ParamMap TravelParams() {
    return With(ChaseParams(), {{"WhenRotateSpeed", Range{20, 0, 300}},
                                {"SpeedRollback", Range{0.03f, 0.001f, 1}},
                                {"AutoResetTimeout", Range{1, 0, 360}},
                                {"AutoTurnMinSpeed", Range{5, 0.1f, 720}},
                                {"AutoTurnMaxSpeed", Range{180, 1, 720}},
                                {"AutoTurnAcceleration", Range{1.1f, 1, 10}},
                                {"AutoReset", true},
                                Perspective});
}

Config::Modes ThirdPersonModes() {
    const ParamMap usual = With(ChaseParams(), {Perspective});
    // This zero is the one difference from `usual`. The two maps below build on this one, so a
    // change here reaches them and the modes made from them.
    const ParamMap steady = With(usual, {{"FollowCoef", Range{0, 0, 10}}});
    // A switch from "Default" to "Aim" thus eases "FOV" from 60 to 40 and "FollowCoef" from 1 to
    // 0.
    const ParamMap aiming = With(steady, {{"FOV", Range{40, 20, 100}}});
    // Just the starting values narrow to 50 and -50; the bounds remain 80 and -80, so the overlay
    // can widen them again.
    const ParamMap nearWalls = With(steady, {{"RotationYMax", Range{50, 0, 80}}, {"RotationYMin", Range{-50, -80, 0}}});
    return {{"Default", usual},    {"Crouch", usual},          {"Aim", aiming},
            {"Sprint", usual},     {"Ragdoll", usual},         {"MeleeAim", aiming},
            {"WallClimb", steady}, {"BigFoot", steady},        {"MechSpider", steady},
            {"SuperFly", steady},  {"SuperFlySprint", steady}, {"SuperFlyNearWalls", nearWalls},
            {"Parachute", usual},  {"Seated", usual}};
}

/// What the two views from above begin and end with.
ParamMap OverheadParams(const ParamMap& middle) {
    // "DistanceMin" and "DistanceMax" are tuning values of their own, not the bounds of
    // "Distance", whose slider runs from 0 to 100.
    const ParamMap first{Fov,
                         {"Distance", Range{10, 0, 100}},
                         {"DistanceMin", Range{2, 0, 100}},
                         {"DistanceMax", Range{50, 0, 100}},
                         {"ZoomSpeed", Range{0.5f, 0, 10}},
                         {"EnableZoom", true}};
    // Later maps win: a name in `middle` would replace one above, and would itself give way to the
    // last three.
    return With(With(first, middle), {Perspective, {"OrthoMin", Range{1, 0, 100}}, {"OrthoMax", Range{50, 0, 100}}});
}

}  // namespace

Config::Modes ThirdPersonConfig::Defaults() const { return ThirdPersonModes(); }
Config::Modes ThirdPersonConfigBIG::Defaults() const { return ThirdPersonModes(); }
// The four modes start alike, so a switch changes no value until a text or an edit sets them
// apart.
Config::Modes CarConfig::Defaults() const { return Alike({"Default", "Bike", "Tank", "Helicopter"}, TravelParams()); }

Config::Modes FlyConfig::Defaults() const {
    ParamMap params = TravelParams();
    // Removed before the copies are made, so both modes lack it. The blended GetFloat throws for
    // this name here, while the one that takes a mode gives -1.
    params.Remove("DefaultYRotation");
    return Alike({"Default", "Glide"}, params);
}

Config::Modes DeadConfig::Defaults() const {
    return Alike({"Default"}, {Fov,
                               ChaseDistance,
                               {"RotationSpeed", Range{0.5f, -10, 10}},
                               {"Angle", Range{50, 0, 80}},
                               NoOffset,
                               {"Collision", true},
                               Perspective});
}

// Asking this set for a blended "FOV" throws, so a reader shared between sets has to check with
// IsFloat first.
Config::Modes EmptyConfig::Defaults() const { return Alike({"Default"}, {Perspective}); }

Config::Modes CollisionConfig::Defaults() const {
    // "CollisionAlgorithm" starts at index 0, "Simple". A text stores the options along with the
    // index and replaces both, so an option added here stays out of a set whose text lists the old
    // ones. "ConeSegments" is a float like other ranges, so it can hold 3.5, and a reader that
    // needs a whole number has to round it.
    return Alike({"Default"}, {{"MinDistance", Range{0.5f, 0, 10}},
                               {"ReturnSpeed", Range{0.4f, 0, 1}},
                               {"ClipSpeed", Range{0.05f, 0, 1}},
                               {"IgnoreCollisionTag", std::string("Player")},
                               {"TransparentCollisionTag", std::string("CameraTransparent")},
                               {"TargetSphereRadius", Range{0.5f, 0, 1}},
                               {"RaycastTolerance", Range{0.5f, 0, 1}},
                               {"TargetClipSpeed", Range{0.1f, 0, 1}},
                               {"ReturnTargetSpeed", Range{0.1f, 0, 1}},
                               {"SphereCastRadius", Range{0.1f, 0, 1}},
                               {"SphereCastTolerance", Range{0.5f, 0, 1}},
                               {"CollisionAlgorithm", SelectionParam{0, {"Simple", "Spherical", "Volumetric"}}},
                               {"ConeRadius", Vec2(0.5f, 1)},
                               {"ConeSegments", Range{3, 3, 10}},
                               {"HeadOffset", Range{1.6f, 0, 10}},
                               {"NearClipPlane", Range{0.01f, 0, 1}}});
}

Config::Modes FPSConfig::Defaults() const {
    return Alike({"Default", "Crouch"},
                 {Fov, TurnSpeedX, TurnSpeedY, LowestLook, HighestLook, NoOffset, Perspective, {"HideTarget", true}});
}

Config::Modes DebugConfig::Defaults() const {
    return Alike({"Default"}, {Fov, Perspective, TurnSpeedX, TurnSpeedY, {"MoveSpeed", Range{0.5f, 0, 1}}});
}

Config::Modes LookAtConfig::Defaults() const {
    return Alike({"Default"}, {Fov, {"InterpolateTarget", true}, Perspective});
}

Config::Modes OrbitConfig::Defaults() const {
    // One pair serves three entries as a starting value; each entry holds a copy and is tuned
    // alone.
    const Vec2 dragLimit(-10, 10);
    // The rotation limits reach 90 and -90 here. The shared entries stop at 80 and -80, in their
    // bounds too, so they can't stand in for these.
    return Alike({"Default"}, {Fov,
                               {"ZoomSpeed", Range{2, 0, 10}},
                               TurnSpeedX,
                               TurnSpeedY,
                               {"PanSpeed", Range{1, 0, 10}},
                               {"RotationYMax", Range{90, 0, 90}},
                               {"RotationYMin", Range{-90, -90, 0}},
                               {"DragLimits", false},
                               {"DragLimitX", dragLimit},
                               {"DragLimitY", dragLimit},
                               {"DragLimitZ", dragLimit},
                               {"DisablePan", false},
                               {"DisableZoom", false},
                               {"DisableRotation", false},
                               {"TargetInterpolation", Range{0.5f, 0, 1}},
                               Perspective});
}

Config::Modes RPGConfig::Defaults() const {
    return Alike({"Default", "Interior"}, OverheadParams({{"DefaultAngleX", Range{45, -180, 180}},
                                                          {"EnableRotation", true},
                                                          {"RotationSpeed", Range{8, 0, 10}},
                                                          {"AngleY", Range{50, 0, 85}},
                                                          {"AngleZoomMin", Range{50, 0, 85}},
                                                          NoOffset,
                                                          NoSpring,
                                                          NoDeadZone}));
}

Config::Modes RTSConfig::Defaults() const {
    // Vec2(100) fills both components, so "MapSize" starts as 100 by 100. Unlike RPGConfig, this
    // set has no "TargetOffset", "Spring" or "DeadZone", and the one-name readers throw for them.
    return Alike({"Default"}, OverheadParams({{"EnableRotation", true},
                                              {"DefaultAngleX", Range{45, -180, 180}},
                                              {"RotationSpeed", Range{8, 0, 10}},
                                              {"GroundOffset", Range{0, -100, 100}},
                                              {"AngleY", Range{50, 0, 85}},
                                              {"AngleZoomMin", Range{50, 0, 85}},
                                              {"FollowTargetY", true},
                                              {"DraggingMove", true},
                                              {"ScreenBorderMove", true},
                                              {"ScreenBorderOffset", Range{10, 1, 500}},
                                              {"ScreenBorderSpeed", Range{1, 0, 10}},
                                              {"KeyMove", true},
                                              {"MoveSpeed", Range{1, 0, 10}},
                                              {"MapCenter", Vec2(0)},
                                              {"MapSize", Vec2(100)},
                                              {"SoftBorder", Range{5, 0, 20}},
                                              {"DisableHorizontal", false},
                                              {"DisableVertical", false},
                                              {"DragMomentum", Range{1, 0, 3}}}));
}

}  // namespace game
