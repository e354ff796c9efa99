/*
 * Builds the game's particle effects and explosions as named templates, and the scene's shared hit
 * and muzzle emitters as live nodes. Looks are `Particles` values handed to `AddBurst`,
 * `AddStream` or `AddEmitter`, which turn them into emitters on child nodes. A blast takes its
 * numbers from a row of `Blasts` and refers to an effect template for its look, so harm and
 * appearance can be tuned apart. The shared emitters stay idle until the component beside them, or
 * the `WeaponManager`, sets them off.
 */
#include "content/effects/Effects.h"

#include "content/effects/Particles.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "engine/render/Camera.h"
#include "engine/render/Lines.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"
#include "game/combat/Explosion.h"
#include "game/combat/effects/HitEffects.h"
#include "game/combat/effects/ParticleControls.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/core/Layers.h"

using namespace engine;
using namespace game;

namespace content {

using namespace palette;

namespace {

// Shared by scraping metal, spark hits and explosions, so a change here shows in all three. At 7
// m/s for 0.4 s a spark gets at most about 2.8 m away, unless its fall adds to that.
const Particles Sparks{
    .Colors = Fading(Spark), .Size = {0.07f, 0.03f}, .Lifetime = 0.4f, .Speed = 7, .Gravity = 1, .Stretch = 0.03f};

// A puff is born at 30% of its final size and swells as it fades: a size of 1.6 runs from 0.48 to
// 1.6. The slightly negative gravity keeps it drifting upwards.
Particles Billow(Color color, float size, float lifetime, float alpha = 0.6f) {
    return {.Colors = Fading(color, alpha),
            .Size = {size * 0.3f, size},
            .Lifetime = lifetime,
            .Speed = 1.2f,
            .Cone = 15,
            .Gravity = -0.05f};
}

// Sizes and speeds grow with the radius, while lifetimes and counts stay the same, so a small
// fireball takes as long as a large one. With a radius of 3.2 the fire grows from 1.92 to 3.84 and
// starts at 11.2 m/s, and the drag soon slows it.
void BuildFireball(Ref<Node> root, float radius) {
    AddBurst(root,
             {.Colors = Fading(Smoke, 0.75f),
              .Size = Vec2(0.5f, 1.3f) * radius,
              .Lifetime = 2.4f,
              .Speed = radius * 1.6f,
              .Cone = 80,
              .Gravity = -0.25f,
              .Drag = 2},
             10);
    AddBurst(root,
             {.Colors = FireColors(),
              .Size = Vec2(0.6f, 1.2f) * radius,
              .Lifetime = 0.8f,
              .Speed = radius * 3.5f,
              .Cone = 110,
              .Gravity = -0.4f,
              .Drag = 4},
             18);
    // One glowing particle without speed: a flash that stays at the centre and is gone after 0.18
    // s.
    AddBurst(root, {.Colors = Fading(Spark), .Size = Vec2(2.5f, 3.5f) * radius, .Lifetime = 0.18f, .Glows = true}, 1);
    // The crater smoulders for a while after the fireball, and has stopped well before the visual goes back.
    const auto smoulder =
        AddStream(root, Billow(Smoke, radius * 0.7f, 1.6f, 0.45f), 7)->GetNode()->Add<FadeOutParticles>();
    // The fade sits on the stream's own child node, apart from the bursts. They end by themselves,
    // but a stream goes on for as long as it is active.
    smoulder->DelayBeforeFade = 1;
    smoulder->StartedFadeProgress = 0.5f;
    AddBurst(root,
             {.Colors = Fading(Flame),
              .Size = {0.18f, 0.06f},
              .Lifetime = 1,
              .Speed = radius * 5,
              .Cone = 85,
              .Gravity = 1.5f,
              .Stretch = 0.04f},
             20);
}

// It takes no radius, so the laser and the electric shot look alike although their ranges are 4
// and 5.
void BuildElectricBurst(Ref<Node> root) {
    AddBurst(root, {.Colors = Fading(Electric), .Size = {4, 7}, .Lifetime = 0.3f, .Glows = true}, 2);
    AddBurst(root,
             {.Colors = {White, Cyan, Blue.WithAlpha(0)},
              .Size = {0.14f, 0.05f},
              .Lifetime = 0.5f,
              .Speed = 16,
              .Drag = 3,
              .Stretch = 0.06f},
             40);
}

// A single cone cannot make a flat ring, so eight bursts point outwards, 45 degrees apart and
// tilted 6 degrees from level. With four puffs each, that makes 32.
void BuildDustRing(Ref<Node> root) {
    constexpr int Spokes = 8;
    for (int i = 0; i < Spokes; ++i) {
        const Vec3 outward = FromEuler(-6, 360.0f * float(i) / Spokes, 0) * axis::Forward;
        AddBurst(
            root,
            {.Colors = Fading(Dust, 0.8f), .Size = {0.7f, 2.4f}, .Lifetime = 1, .Speed = 16, .Cone = 18, .Drag = 3}, 4,
            outward);
    }
    const auto rubble = AddBurst(
        root,
        {.Colors = {DarkConcrete}, .Size = {0.22f, 0.1f}, .Lifetime = 1.2f, .Speed = 8, .Cone = 55, .Gravity = 1.5f},
        16);
    // `Particles` has no field for a shape or a spin, so these are set on the emitter that
    // `AddBurst` returns. With one colour the cubes do not fade; they just shrink.
    rubble->Shape = primitives::Cube();
    rubble->Spin = 400;
}

// The last argument of `AddStream` is its rate. Rate times lifetime gives the particles alive at
// once, which is what a stream costs: light smoke keeps about 12, rocket smoke 90 * 1.6 = 144.
void BuildEffect(Ref<Node> root, EffectKind kind) {
    switch (kind) {
        case EffectKind::Fireball: BuildFireball(root, 3.2f); break;
        case EffectKind::SmallFireball: BuildFireball(root, 1.5f); break;
        case EffectKind::ElectricBurst: BuildElectricBurst(root); break;
        case EffectKind::DustRing: BuildDustRing(root); break;
        // The cone is narrowed on this emitter alone, as `Sparks` itself is shared and has to keep
        // scattering all around.
        case EffectKind::ScrapeSparks: AddBurst(root, Sparks, 14, axis::Forward)->ConeAngle = 35; break;
        case EffectKind::LightSmoke: AddStream(root, Billow(Pearl, 1.1f, 1.3f, 0.5f), 9); break;
        case EffectKind::HeavySmoke: AddStream(root, Billow(Smoke, 1.6f, 1.8f), 13); break;
        case EffectKind::EngineFire:
            AddStream(root, Billow(Black, 2, 2), 10);
            AddStream(root,
                      {.Colors = FireColors(),
                       .Size = {0.8f, 0.3f},
                       .Lifetime = 0.6f,
                       .Speed = 2.4f,
                       .Cone = 14,
                       .Spread = 0.3f},
                      30);
            break;
        case EffectKind::Exhaust: AddStream(root, Billow(Ash, 0.7f, 0.9f, 0.35f), 8); break;
        case EffectKind::HeavyExhaust: AddStream(root, Billow(Smoke, 1.2f, 1.1f, 0.5f), 14); break;
        case EffectKind::WheelDust: AddStream(root, Billow(Dust, 1.1f, 0.7f, 0.35f), 5); break;
        // The slow speed replaces the 1.2 of `Billow`, so the puffs hang about where they were let
        // out.
        case EffectKind::RocketSmoke: AddStream(root, Billow(Pearl, 1.5f, 1.6f), 90)->Speed = 0.3f; break;
    }
}

// Every `BlastKind` needs a row, because `BlastTemplate` uses the result of its search directly.
// Rows are found by kind, so their order is free, and those that leave out `Harm` deal explosion
// damage.
struct BlastRow {
    BlastKind Kind;
    float Range;
    float Damage;
    float Force;
    // Chosen apart from the range: the rocket reaches 10 and the grenade 7, yet both show the same
    // fireball.
    EffectKind Look;
    DamageType Harm = DamageType::Explosion;
};

// A person takes five times the force on a ragdoll of about 70 kg, and a car twice the force. Projectiles bring their
// own range and damage.
constexpr BlastRow Blasts[] = {
    {BlastKind::Rocket, 10, 100, 160, EffectKind::Fireball},
    {BlastKind::Grenade, 7, 100, 120, EffectKind::Fireball},
    {BlastKind::Incendiary, 5, 40, 60, EffectKind::SmallFireball},
    {BlastKind::Missile, 7, 150, 140, EffectKind::Fireball},
    {BlastKind::TankShell, 10, 300, 200, EffectKind::Fireball},
    {BlastKind::Laser, 4, 80, 80, EffectKind::ElectricBurst, DamageType::Energy},
    {BlastKind::GroundPunch, 8, 80, 170, EffectKind::DustRing},
    {BlastKind::ElectricShot, 5, 120, 100, EffectKind::ElectricBurst, DamageType::Energy},
    {BlastKind::Meteor, 5, 120, 110, EffectKind::SmallFireball},
    {BlastKind::Vehicle, 8, 120, 140, EffectKind::Fireball},
    {BlastKind::Landing, 6, 50, 120, EffectKind::DustRing},
    {BlastKind::Smash, 5, 70, 140, EffectKind::DustRing},
};

/// What makes a push that knocks a person down also toss a car.
constexpr ForceMultipliers BlastMultipliers{.car = 40, .PDO = 2, .hevyVehicle = 6};

// Without a colour the node gets its `GunSFX` but no emitters, so nothing flashes.
Ref<GunSFX> AddMuzzleFlash(Ref<Node> parent, std::string name, std::optional<Color> color) {
    const Ref<Node> node = parent->AddChild(std::move(name));
    if (color) {
        AddEmitter(node, {.Colors = Fading(*color), .Size = {0.55f, 0.8f}, .Lifetime = 0.07f, .Glows = true});
        // A streak straight ahead, which covers 7 * 0.06 = 0.42 m before it dies.
        AddEmitter(node,
                   {.Colors = {White, *color},
                    .Size = {0.2f, 0.1f},
                    .Lifetime = 0.06f,
                    .Speed = 7,
                    .Cone = 0,
                    .Stretch = 0.05f},
                   axis::Forward);
    }
    return node->Add<GunSFX>();
}

/// Each of its emitters gives one particle a hit, so a spray takes several.
template <class Effect>
void AddSpray(Ref<Node> parent, std::string name, const Particles& puff, const Particles& drop) {
    // With the puff, a hit shows seven particles.
    constexpr int Drops = 6;
    const Ref<Node> node = parent->AddChild(std::move(name));
    // No direction is given, so puff and drops leave around the node's +y, unlike the tracer,
    // which flies along +z.
    AddEmitter(node, puff);
    for (int i = 0; i < Drops; ++i) AddEmitter(node, drop);
    node->Add<Effect>();
}

}  // namespace

// The name carries the enum's number, so a dust ring is "Effect3"; the prefix keeps it apart from
// "Blast3". The builder captures `kind` by reference and therefore has to run before this function
// returns.
Ref<Node> EffectTemplate(EffectKind kind) {
    return Template(fmt::format("Effect{}", static_cast<int>(kind)), [&](Ref<Node> root) { BuildEffect(root, kind); });
}

// For `Laser` this makes "Blast5" with range 4, damage 80, force 80 and energy damage.
Ref<Node> BlastTemplate(BlastKind kind) {
    return Template(fmt::format("Blast{}", static_cast<int>(kind)), [&](Ref<Node> root) {
        const BlastRow& row = *std::ranges::find(Blasts, kind, &BlastRow::Kind);
        const auto blast = root->Add<Explosion>();
        blast->AffectedLayerMask = {layers::Default,    layers::Character,          layers::SmallDynamic,
                                    layers::BigDynamic, layers::SimpleStaticObject, layers::ComplexStaticObject};
        // Just the static layers block a blast. Characters and dynamic things are affected by it
        // but are not in this mask.
        blast->ExplosionBlockerLayerMask = {layers::SimpleStaticObject, layers::ComplexStaticObject};
        // Blasts with the same look ask for the same effect name.
        blast->ExplosionFxPrefab = EffectTemplate(row.Look);
        blast->ExplosionRange = row.Range;
        blast->MaxDamage = row.Damage;
        blast->MaxForce = row.Force;
        blast->DamageType = row.Harm;
        blast->ChangeHumanOnRagdoll = true;
        blast->ForceMultipliers = BlastMultipliers;
    });
}

Ref<Node> BoltTemplate() {
    return Template("Bolt", [](Ref<Node> root) { AddBolt(root); });
}

Ref<Node> BeamTemplate(const char* name, Color color, float width) {
    return Template(name, [&](Ref<Node> root) {
        const auto line = root->Add<LineRenderer>();
        line->Materials = {materials::Glow()};
        line->StartWidth = width;
        line->EndWidth = width * 1.5f;
        // The beam starts half way to white and ends in its full colour, half as wide again: 0.1
        // becomes 0.15.
        line->StartColor = Lerp(color, colors::White, 0.5f);
        line->EndColor = color;
    });
}

// These are live nodes under the parent, not templates. Emitters made by `AddEmitter` do not play
// on activation, so nothing shows when the scene starts.
void AddSharedEffects(Ref<Node> parent) {
    const Ref<Node> root = parent->AddChild("Effects");
    const auto manager = root->Add<WeaponManager>();
    manager->FlashLight = root->AddChild("FlashLight")->Add<Light>();
    manager->FlashLight->Tint = Spark;
    manager->FlashLight->Range = 5;
    manager->GunShotSfx = AddMuzzleFlash(root, "GunFlash", Flame);
    manager->LaserShotSfx = AddMuzzleFlash(root, "LaserFlash", TailLight);
    manager->AlternativeLaserShotSfx = AddMuzzleFlash(root, "ArcFlash", Electric);
    // The empty braces mean no colour, so the manager has an object for an empty weapon that shows
    // no flash.
    manager->EmptySFX = AddMuzzleFlash(root, "NoFlash", {});

    const Ref<Node> tracer = root->AddChild("Tracer");
    // One thin streak without spread flies 130 * 0.3 = 39 m, so that is as far as a tracer is
    // seen.
    AddEmitter(tracer,
               {.Colors = {Spark, Spark.WithAlpha(0.5f)},
                .Size = {0.06f, 0.1f},
                .Lifetime = 0.3f,
                .Speed = 130,
                .Cone = 0,
                .Stretch = 0.025f},
               axis::Forward);
    tracer->Add<TraceSFX>();

    AddSpray<BloodHitEffect>(
        root, "Blood", {.Colors = Fading(Blood, 0.85f), .Size = {0.25f, 0.7f}, .Lifetime = 0.3f},
        {.Colors = Fading(Blood), .Size = {0.1f, 0.06f}, .Lifetime = 0.5f, .Speed = 3, .Gravity = 1});
    AddSpray<SparksHitEffect>(
        root, "Sparks", {.Colors = Fading(Spark), .Size = {0.6f, 0.3f}, .Lifetime = 0.12f, .Glows = true}, Sparks);
    // The puff is smoke in the colour of foam and drifts up, while the drops fall under full
    // gravity.
    AddSpray<WaterSpraySFX>(
        root, "Spray", Billow(Foam, 1.5f, 0.6f),
        {.Colors = Fading(Foam), .Size = {0.2f, 0.1f}, .Lifetime = 0.8f, .Speed = 5, .Cone = 30, .Gravity = 1});
    AddSpray<ExplosionSFX>(root, "Explosions", {.Colors = FireColors(), .Size = {3, 6}, .Lifetime = 0.7f}, Sparks);
}

}  // namespace content
