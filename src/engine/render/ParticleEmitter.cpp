/*
 * Launches particles and draws them from a formula instead of moving them step by step.
 * `OnAfterAnimation` advances the emitter's clock, drops particles whose life is over and lets
 * `AdvanceRound` launch new ones through `Launch`. A particle keeps its starting values and its
 * birth time on that clock; `PositionAt` turns its age into a place, for both `WorldBounds` and
 * `Submit`. With `FollowsNode` the starting values are in the node's space and are brought into
 * the world at that point; otherwise `Launch` has already done so.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/render/pipeline/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr Vec3 Gravity{0, -9.81f, 0};
/// Metres in one frame beyond which the emitter was put somewhere else, and leaves nothing along the way.
constexpr float TeleportDistance = 10;

// One figure for a node scaled unevenly. The absolute value keeps a mirrored node from giving a
// negative size.
float LargestScale(const Node& node) {
    const Vec3 scale = glm::abs(node.Scale());
    return std::max({scale.x, scale.y, scale.z});
}

Color ColorAt(std::span<const Color> colors, float share) {
    if (colors.empty()) return colors::White;
    // With three colours, a share of 0.75 gives place 1.5, halfway between the second and the
    // third. At share 1 the next index is held at the last colour.
    const float place = Clamp01(share) * float(colors.size() - 1);
    const auto index = std::size_t(place);
    return Lerp(colors[index], colors[std::min(index + 1, colors.size() - 1)], place - float(index));
}

Vec3 DirectionInCone(RandomStream& dice, float degrees) {
    // Drawing the cosine evenly, and not the angle, spreads directions evenly over the cone's cap;
    // even angles would crowd around the axis. At 180 degrees it runs from -1 to 1, the whole
    // sphere.
    const float ahead = dice.Float(std::cos(degrees * DegToRad), 1);
    const float around = dice.Float(0, 2 * Pi);
    return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(std::max(0.0f, 1 - ahead * ahead)), ahead};
}

std::vector<Ref<ParticleEmitter>> Family(ParticleEmitter& emitter) {
    auto family = emitter.GetNode()->GetAllInChildren<ParticleEmitter>(Inactive::Include);
    // Other emitters on this same node are left out, so one of several can be played alone along
    // with those below.
    std::erase_if(family, [&](auto& other) { return other != &emitter && other->GetNode() == emitter.GetNode(); });
    return family;
}

}  // namespace

void ParticleEmitter::Play() {
    for (const auto& emitter : Family(*this)) {
        // An emitter already under way keeps its round, so repeated calls don't set off its burst
        // again.
        if (!emitter->flight.Playing) emitter->BeginRound();
    }
}

void ParticleEmitter::Stop() {
    for (const auto& emitter : Family(*this)) emitter->flight.Playing = false;
}

void ParticleEmitter::Clear() {
    // `Playing` is left as it is, so an emitter that is under way goes on launching.
    for (const auto& emitter : Family(*this)) emitter->flight.Particles.clear();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Launch(GetNode()->DrawnPosition(), 0);
}

// Also true during the start delay, when nothing has left yet.
bool ParticleEmitter::IsEmitting() const { return flight.Playing && EmissionOn; }
bool ParticleEmitter::IsPlaying() const { return IsEmitting() || !flight.Particles.empty(); }
int ParticleEmitter::ParticleCount() const { return static_cast<int>(flight.Particles.size()); }

void ParticleEmitter::OnEnable() {
    Renderer::OnEnable();
    if (PlaysOnEnable) BeginRound();
}

void ParticleEmitter::OnDisable() {
    Renderer::OnDisable();
    flight.Playing = false;
    flight.Particles.clear();
}

void ParticleEmitter::OnAfterAnimation() {
    if (!flight.Playing && flight.Particles.empty()) {
        // No particle is left whose `BornAt` refers to the clock, so it can go back to zero and
        // keep its precision as a float.
        flight.Clock = 0;
        return;
    }
    flight.Clock += Time::Delta();
    // The dead leave before the launches below, so that their places count as free under
    // `MaxParticles`.
    std::erase_if(flight.Particles,
                  [&](const Particle& particle) { return flight.Clock - particle.BornAt >= particle.Life; });
    // While time stands still nothing is launched, and a burst that is due waits.
    if (flight.Playing && Time::Delta() > 0) AdvanceRound(Time::Delta());
}

void ParticleEmitter::BeginRound() {
    flight.Playing = true;
    flight.BurstIsDue = true;
    flight.RoundTime = -StartDelay;
    flight.Owed = 0;
}

void ParticleEmitter::AdvanceRound(float deltaTime) {
    flight.RoundTime += deltaTime;
    if (flight.RoundTime < 0) return;

    const Vec3 here = GetNode()->DrawnPosition();
    const bool roundBegins = std::exchange(flight.BurstIsDue, false);
    // At the start of a round or after a jump, the last position is no place to trail from, so it
    // must be replaced before the launches below use it.
    if (roundBegins || Distance(here, flight.LastPosition) > TeleportDistance) flight.LastPosition = here;
    if (EmissionOn) {
        if (roundBegins) Emit(Burst);
        // What doesn't make a whole particle carries over. At a rate of 10 and frames of 0.25
        // seconds, 2.5 are owed: 2 leave, 0.5 remains, and the next frame lets out 3.
        flight.Owed += Rate * deltaTime;
        const int count = FloorToInt(flight.Owed);
        flight.Owed -= float(count);
        // Spread over the frame, so that a fast emitter leaves an even trail and not clumps.
        for (int i = 0; i < count; ++i) {
            // With four particles this is 0, 0.25, 0.5 and 0.75. The further back one starts, the
            // older it is, as if it had left when the emitter passed there.
            const float ago = float(i) / float(count);
            Launch(Lerp(here, flight.LastPosition, ago), ago * deltaTime);
        }
    }
    // Kept up even with `EmissionOn` false, so that turning it on doesn't lay a trail over the
    // ground covered meanwhile.
    flight.LastPosition = here;

    if (flight.RoundTime < Duration) return;
    flight.Playing = Loops;
    flight.BurstIsDue = true;
    // The overshoot passes to the next round, which keeps the rhythm: 1.05 seconds into a round of
    // 1, the next begins at 0.05. The start delay isn't repeated.
    flight.RoundTime -= Duration;
}

void ParticleEmitter::Launch(Vec3 from, float age) {
    if (ParticleCount() >= MaxParticles) return;
    // The dice are made at the first launch and seeded with the instance's id, so emitters with
    // different ids don't launch in step.
    RandomStream& dice = flight.Dice ? *flight.Dice : flight.Dice.emplace(std::uint64_t(InstanceId()));
    // With `Variety` 0.3, a lifetime of 2 falls between 1.4 and 2.
    const auto varied = [&](float value) { return value * (1 - Variety * dice.Value()); };
    const Node& node = *GetNode();
    // A following particle gets the node's scale when it is drawn; applying it here as well would
    // count it twice.
    const float scale = FollowsNode ? 1 : LargestScale(node);

    Particle particle{.Origin = dice.InUnitSphere() * Spread,
                      .Velocity = DirectionInCone(dice, ConeAngle),
                      .BornAt = flight.Clock - age,
                      .Life = varied(Lifetime),
                      .SizeShare = varied(scale),
                      .Angle = Spin != 0 || Shape ? dice.Float(0, 360) : 0,
                      .SpinRate = dice.Float(-Spin, Spin)};
    particle.Velocity *= varied(Speed) * scale;
    // A following particle stays in the node's space and makes no use of `from`. Any other is
    // fixed in the world here and no longer depends on the node's pose.
    if (!FollowsNode) {
        particle.Origin = from + node.DirectionToWorld(particle.Origin * node.Scale());
        particle.Velocity = node.DirectionToWorld(particle.Velocity);
    }
    // `Submit` divides by the life, so a particle without one must not get in.
    if (particle.Life > 0) flight.Particles.push_back(particle);
}

Vec3 ParticleEmitter::PositionAt(const Particle& particle, float age) const {
    constexpr float NoticeableDrag = 0.01f;
    const bool dragged = Drag > NoticeableDrag;
    // Under drag the speed decays exponentially, and this is the time that would cover the same
    // distance at full speed. With a drag of 2, one second counts as about 0.43. Close to zero
    // drag the division would lose precision, so plain motion takes over.
    const float coasted = dragged ? (1 - std::exp(-Drag * age)) / Drag : age;
    const Vec3 fallen = Gravity * (GravityShare * (dragged ? (age - coasted) / Drag : age * age / 2));
    const Vec3 flown = particle.Origin + particle.Velocity * coasted;
    // The fall is added after the change to world space, so gravity pulls down however the node is
    // turned.
    return (FollowsNode ? GetNode()->PointToWorld(flown) + GetNode()->DrawOffset() : flown) + fallen;
}

Bounds ParticleEmitter::WorldBounds() const {
    if (flight.Particles.empty()) return Bounds::Around(GetNode()->Position(), {});
    Bounds bounds = Bounds::Empty();
    for (const Particle& particle : flight.Particles)
        bounds.Include(PositionAt(particle, flight.Clock - particle.BornAt));
    // The bounds so far hold only centres. A size of 0.3, speed 2 and stretch 0.1 add 0.7 at scale
    // 1, or 0.35 on each side: half the size plus the 0.2 by which a streak trails behind.
    const float margin = (std::max(StartSize, EndSize) + 2 * std::abs(Speed) * Stretch) * LargestScale(*GetNode());
    return Bounds::Around(bounds.Center(), bounds.Size() + margin);
}

void ParticleEmitter::Submit(render::DrawList& list) const {
    if (flight.Particles.empty()) return;
    const bool hasPicture = !Materials.empty() && Materials[0] && Materials[0]->Picture;
    // One batch of quads is opened for the whole loop. The soft disc stands in when the first
    // material has no picture.
    if (!Shape) list.BeginQuads(Materials, hasPicture ? nullptr : &render::Defaults::Get().SoftDisc);
    const render::View& view = list.Viewer;
    const float scale = FollowsNode ? LargestScale(*GetNode()) : 1;

    for (const Particle& particle : flight.Particles) {
        const float age = flight.Clock - particle.BornAt;
        const Vec3 position = PositionAt(particle, age);
        const float size = Lerp(StartSize, EndSize, age / particle.Life) * particle.SizeShare * scale;
        const Color tint = ColorAt(Colors, age / particle.Life);
        const float angle = particle.Angle + particle.SpinRate * age;
        if (Shape) {
            list.AddMesh(Shape, Materials, Compose(position, FromEuler(angle, particle.Angle, angle / 2), Vec3(size)),
                         tint);
            continue;
        }
        // The way covered in the last `Stretch` seconds, but not from before birth, so a new
        // particle starts without a streak and draws out.
        const Vec3 streak = Stretch > 0 ? position - PositionAt(particle, std::max(0.0f, age - Stretch)) : Vec3(0);
        const Vec3 across = Normalized(Cross(streak, view.TowardEye(position)));
        // Zero when there is no streak or it points straight along the line of sight. Neither
        // gives a direction to draw it in, so the particle becomes a plain quad facing the viewer.
        if (across != Vec3(0)) {
            const Vec3 along = Normalized(Cross(view.TowardEye(position), across));
            // Centred between the streak's ends and half a size longer at both: a streak of 1 with
            // size 0.2 is 1.2 long and 0.2 wide.
            list.AddQuad(position - streak / 2.0f, (streak + along * size) / 2.0f, across * (size / 2), tint);
        } else {
            const Quat facing = view.Rotation * AngleAxis(angle, axis::Forward);
            list.AddQuad(position, facing * axis::Right * (size / 2), facing * axis::Up * (size / 2), tint);
        }
    }
}

}  // namespace engine
