/*
 * Turns a `Particles` description into a configured emitter on a child node, and sets up the
 * glowing bolts and trails. `AddEmitter` does the shared work and leaves the emitter idle;
 * `AddBurst`, `AddJet` and `AddStream` start from that and switch on just what they need.
 */
#include "content/effects/Particles.h"

#include "content/kit/Models.h"
#include "content/kit/Painter.h"
#include "content/kit/Palette.h"
#include "engine/base/ProcessState.h"
#include "engine/render/Lines.h"
#include "engine/render/Material.h"

using namespace engine;

namespace content {

namespace {

// One white disc serves all glowing emitters through `ProcessState`, and the particles' colours
// tint it. Its radius of 31 in a picture of 64 lets it fade out before the border, so no square
// edge shows.
struct GlowDisc {
    MaterialPtr Look = Share(Material{
        .Name = "Glow disc",
        .Picture = PaintedTexture(
            "Glow disc", 64, 64,
            [](Painter& p) { p.Fill(Brush::Radial(p.Center(), 31, colors::White, colors::White.WithAlpha(0))); }),
        .Blending = Blend::Additive,
        .Lit = false,
        .TwoSided = true});
};

}  // namespace

// The middle colour keeps 70% of the alpha, so a particle stays visible for longer and then
// vanishes: 0.6 gives 0.6, 0.42 and 0.
std::vector<Color> Fading(Color color, float alpha) {
    return {color.WithAlpha(alpha), color.WithAlpha(alpha * 0.7f), color.WithAlpha(0)};
}

std::vector<Color> FireColors() {
    return {palette::Spark, palette::Flame, palette::Ember.WithAlpha(0.85f), palette::Smoke.WithAlpha(0)};
}

Ref<ParticleEmitter> AddEmitter(Ref<Node> parent, const Particles& look, Vec3 direction) {
    const Ref<Node> node = parent->AddChild("Particles");
    // Particles leave along the node's forward axis, so turning the node is all that aims them.
    node->SetLocalRotation(FromToRotation(axis::Forward, direction));
    const auto emitter = node->Add<ParticleEmitter>();
    // Idle by default: the functions below rely on both this and the zero rate.
    emitter->PlaysOnEnable = false;
    emitter->Rate = 0;
    emitter->Colors = look.Colors;
    emitter->StartSize = look.Size.x;
    emitter->EndSize = look.Size.y;
    emitter->Lifetime = look.Lifetime;
    emitter->Speed = look.Speed;
    emitter->ConeAngle = look.Cone;
    emitter->GravityShare = look.Gravity;
    emitter->Drag = look.Drag;
    emitter->Stretch = look.Stretch;
    emitter->Spread = Vec3(look.Spread);
    if (look.Glows) emitter->Materials = {ProcessState<GlowDisc>().Look};
    return emitter;
}

Ref<ParticleEmitter> AddBurst(Ref<Node> parent, const Particles& look, int count, Vec3 direction) {
    const auto emitter = AddEmitter(parent, look, direction);
    emitter->PlaysOnEnable = true;
    // The rate is still 0, so the burst is all that comes out for one activation.
    emitter->Loops = false;
    emitter->Burst = count;
    return emitter;
}

Ref<ParticleEmitter> AddJet(Ref<Node> parent, const Particles& look, float rate, Vec3 direction) {
    const auto emitter = AddEmitter(parent, look, direction);
    emitter->Rate = rate;
    return emitter;
}

Ref<ParticleEmitter> AddStream(Ref<Node> parent, const Particles& look, float rate, Vec3 direction) {
    const auto emitter = AddJet(parent, look, rate, direction);
    emitter->PlaysOnEnable = true;
    return emitter;
}

void AddFlameJet(Ref<Node> parent) {
    // The body of the flame. Without drag it would reach 14 * 0.6 = 8.4 m; the drag shortens that.
    AddJet(parent,
           {.Colors = FireColors(),
            .Size = {0.15f, 1.7f},
            .Lifetime = 0.6f,
            .Speed = 14,
            .Cone = 6,
            .Gravity = -0.3f,
            .Drag = 1},
           80, axis::Forward);
    // A bright core inside it, at most 12 * 0.25 = 3 m long.
    AddJet(parent,
           {.Colors = Fading(palette::Spark),
            .Size = {0.15f, 0.7f},
            .Lifetime = 0.25f,
            .Speed = 12,
            .Cone = 4,
            .Glows = true},
           50, axis::Forward);
}

Ref<BoltRenderer> AddBolt(Ref<Node> node, float width) {
    const auto bolt = node->Add<BoltRenderer>();
    bolt->Materials = {materials::Glow()};
    bolt->StartWidth = width;
    bolt->EndWidth = width * 0.6f;
    bolt->StartColor = colors::White;
    bolt->EndColor = palette::Electric;
    return bolt;
}

Ref<TrailRenderer> AddTrail(Ref<Node> node, Color color, float width, float lifetime) {
    const auto trail = node->Add<TrailRenderer>();
    trail->Materials = {materials::Glow()};
    trail->StartWidth = width;
    trail->EndWidth = 0;
    trail->StartColor = color;
    // The same colour without alpha, so the tail fades without changing its hue.
    trail->EndColor = color.WithAlpha(0);
    trail->Lifetime = lifetime;
    return trail;
}

}  // namespace content
