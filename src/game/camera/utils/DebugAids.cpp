/*
 * Offers timing, marker balls and ring meshes for debugging. Stopwatches and the switch for
 * showing markers live in process-wide state, while the markers belong to the DebugDraw service of
 * the camera instance. Sphere only fills in a marker; OnFrame counts it down and sets its
 * visibility, so SetShown also takes effect there.
 */
#include "game/camera/utils/DebugAids.h"

#include <chrono>

#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraInstance.h"

using namespace engine;

namespace game {
namespace {

constexpr std::size_t MarkerCount = 20;
constexpr float LargestRing = 100;

struct Stopwatch {
    using Clock = std::chrono::steady_clock;

    Clock::time_point Started = Clock::now();
    // Empty while the watch is running.
    std::optional<Clock::time_point> Stopped;
};

struct AidState {
    OrderedMap<std::string, Stopwatch> Stopwatches;
    bool MarkersShown = true;
};

AidState& State() { return ProcessState<AidState>(); }

}  // namespace

// Starting a known key again replaces its watch, which resets the start and clears the stop time.
void Profiler::Start(const std::string& key) { State().Stopwatches[key] = {}; }

void Profiler::Stop(const std::string& key) {
    // An unknown key is ignored, and a second stop moves the end to the later time.
    if (Stopwatch* watch = State().Stopwatches.Find(key)) watch->Stopped = Stopwatch::Clock::now();
}

std::vector<std::string> Profiler::GetResults() {
    std::vector<std::string> lines;
    for (const auto& [key, watch] : State().Stopwatches) {
        // A running watch is measured up to now. Both divisions drop the remainder, so 2500
        // microseconds read as 2 ms.
        const auto microseconds =
            (watch.Stopped.value_or(Stopwatch::Clock::now()) - watch.Started) / std::chrono::microseconds(1);
        lines.push_back(fmt::format("{} {} [ms] | {} [us]", key, microseconds / 1000, microseconds));
    }
    return lines;
}

Ref<Node> AddDebugSphere(Ref<Node> parent, std::string name, Color color) {
    const Ref<Node> ball = parent->AddChild(std::move(name));
    ball->Add<MeshRenderer>(primitives::Sphere(), Share(Material{.Tint = color}));
    return ball;
}

void DebugDraw::Sphere(Vec3 position, float scale, Color color, int frames) {
    DebugDraw& self = *CameraInstance::Service<DebugDraw>("DebugDraw");
    // Idle markers stand at -1 and so are found first. If even the lowest is still in use, the
    // pool grows until it holds MarkerCount; after that this marker is taken over early.
    auto marker = std::ranges::min_element(self.markers, {}, &Marker::FramesLeft);
    if (marker == self.markers.end() || (marker->FramesLeft >= 0 && self.markers.size() < MarkerCount)) {
        marker = self.markers.insert(self.markers.end(), {AddDebugSphere(self.GetNode(), "Sphere", color)});
    }
    marker->FramesLeft = frames;
    marker->Ball->SetPosition(position);
    marker->Ball->SetLocalScale(Vec3(scale));
    marker->Ball->Get<MeshRenderer>()->OwnMaterial().Tint = color;
}

void DebugDraw::SetShown(bool shown) { State().MarkersShown = shown; }

void DebugDraw::OnFrame() {
    for (Marker& marker : markers) {
        // The count drops before the test: with 3 frames it runs 2, 1, 0 and the ball stays active
        // for three calls, then goes inactive on the fourth. The floor of -1 marks it as free.
        marker.FramesLeft = std::max(marker.FramesLeft - 1, -1);
        marker.Ball->SetActive(marker.FramesLeft >= 0 && State().MarkersShown);
    }
}

Ref<Node> RingPrimitive::Create(float radiusA, float radiusB, float thickness, int segments, Color color) {
    const Ref<Node> ring = Node::Create("DebugRing");
    // The renderer starts without a shape because Generate expects to find it on the node and
    // fills it in.
    ring->Add<MeshRenderer>(nullptr, Share(Material{.Tint = color, .TwoSided = true}));
    Generate(ring, radiusA, radiusB, thickness, segments);
    return ring;
}

void RingPrimitive::Generate(Ref<Node> ring, float radiusA, float radiusB, float thickness, int segments) {
    const Vec3 outer = glm::clamp(Vec3(radiusA, 0, radiusB), 0.0f, LargestRing);
    // The thickness is taken off y as well; Flat removes that again, so both edges lie in one
    // plane.
    const Vec3 inner = outer - Clamp(thickness, 0, LargestRing);
    const auto count = static_cast<std::uint32_t>(ClampInt(segments, 3, 100));
    Mesh mesh{.Name = "DebugRing"};
    for (std::uint32_t i = 0; i < count; ++i) {
        const Vec3 spoke = AngleAxis(360.0f * float(i) / float(count), axis::Up) * axis::Forward;
        mesh.Vertices.insert(mesh.Vertices.end(), {{spoke * outer}, {Flat(spoke * inner)}});
        // Vertices come in pairs, outer at 2 * i and inner at 2 * i + 1. The modulo closes the
        // ring: with 3 segments the last one, i = 2, gets next = 0 and joins vertices 4 and 5 to 0
        // and 1.
        const std::uint32_t next = 2 * ((i + 1) % count);
        mesh.Indices.insert(mesh.Indices.end(), {2 * i, next, 2 * i + 1, next, next + 1, 2 * i + 1});
    }
    ring->Get<MeshRenderer>()->Shape = Share(std::move(mesh));
}

}  // namespace game
