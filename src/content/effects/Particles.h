#pragma once

#include <string>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"

namespace content {

/// What one emitter's particles look like, and how they move. The fields are those of `ParticleEmitter`.
struct Particles {
    std::vector<engine::Color> Colors;
    engine::Vec2 Size;  ///< At birth and at death.
    float Lifetime;
    float Speed = 0;
    float Cone = 180;
    float Gravity = 0;
    float Drag = 0;
    float Stretch = 0;
    float Spread = 0;
    bool Glows = false;  ///< It adds light instead of covering what is behind.
};

/// The colour, and the same faded to nothing.
std::vector<engine::Color> Fading(engine::Color color, float alpha = 1);
/// From white heat through flame to nothing.
std::vector<engine::Color> FireColors();

// Each adds a child whose particles leave along the direction.
/// It only emits when told to.
engine::Ref<engine::ParticleEmitter> AddEmitter(engine::Ref<engine::Node> parent, const Particles& look,
                                                engine::Vec3 direction = engine::axis::Up);
/// It emits so many at once whenever it is activated.
engine::Ref<engine::ParticleEmitter> AddBurst(engine::Ref<engine::Node> parent, const Particles& look, int count,
                                              engine::Vec3 direction = engine::axis::Up);
/// It emits so many a second while it is active.
engine::Ref<engine::ParticleEmitter> AddStream(engine::Ref<engine::Node> parent, const Particles& look, float rate,
                                               engine::Vec3 direction = engine::axis::Up);
/// The same, but only between `Play` and `Stop`.
engine::Ref<engine::ParticleEmitter> AddJet(engine::Ref<engine::Node> parent, const Particles& look, float rate,
                                            engine::Vec3 direction = engine::axis::Up);

/// A flame about 6 m long, along +z, that starts and stops on demand.
void AddFlameJet(engine::Ref<engine::Node> parent);
/// On the node itself.
engine::Ref<engine::BoltRenderer> AddBolt(engine::Ref<engine::Node> node, float width = 0.09f);
engine::Ref<engine::TrailRenderer> AddTrail(engine::Ref<engine::Node> node, engine::Color color, float width,
                                            float lifetime);

}  // namespace content
