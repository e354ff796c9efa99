#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"

namespace game {

/// Named stopwatches, whose results the active camera mode shows.
class Profiler {
public:
    static void Start(const std::string& key);
    static void Stop(const std::string& key);
    static std::vector<std::string> GetResults();
};

/// A plain, coloured ball of size 1.
engine::Ref<engine::Node> AddDebugSphere(engine::Ref<engine::Node> parent, std::string name, engine::Color color);

/// Short-lived marker spheres.
class DebugDraw : public engine::Component {
public:
    /// When all of the pool is in use, the one with the least time left is taken over.
    static void Sphere(engine::Vec3 position, float scale, engine::Color color, int frames);
    static void SetShown(bool shown);

    void OnFrame() override;

private:
    struct Marker {
        engine::Ref<engine::Node> Ball;
        int FramesLeft = -1;
    };

    std::vector<Marker> markers;
};

/// A flat elliptic ring that faces up.
class RingPrimitive {
public:
    static engine::Ref<engine::Node> Create(float radiusA, float radiusB, float thickness, int segments,
                                            engine::Color color);
    static void Generate(engine::Ref<engine::Node> ring, float radiusA, float radiusB, float thickness, int segments);
};

}  // namespace game
