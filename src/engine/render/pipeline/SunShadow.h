#pragma once

#include "engine/render/pipeline/DrawQueue.h"

namespace engine::render {

/// The sun's shadow map of the ground ahead of a camera. It stays where it is until the camera has moved some way, so
/// edges never crawl, and static meshes are drawn into it only then. Each frame adds what moves to a copy of that.
class SunShadow {
public:
    const int Resolution;

    SunShadow(Gpu& gpu, int resolution, float width);

    /// Places the map for the viewer, and tells the lighting how to read it.
    void Follow(const View& viewer, Lighting& lighting);
    /// Fills it and leaves it on its texture unit.
    void Draw(const View& viewer, const StaticBatches& batches, const DrawList& list);

private:
    struct DepthMap {
        GlTexture Depth;
        GlFramebuffer Framebuffer;

        explicit DepthMap(int resolution);
    };

    /// Pixels of the map from `Low` up to but not including `High`.
    struct Area {
        glm::ivec2 Low{};
        glm::ivec2 High{};
    };

    void DrawInto(const DepthMap& map, DrawQueue& casters);
    /// Where the list's casters may draw into the map: an area about each, those that meet taken together.
    std::vector<Area> AreasOf(const DrawList& list) const;

    Gpu& gpu;
    float width;  ///< Metres.
    View fromSun;
    Vec3 center{Infinity};  ///< Along the sun's own axes.
    DepthMap statics;
    DepthMap everything;
    std::optional<unsigned> drawnRevision;
    /// Where the moving casters drew into the map last, and only where it differs from that of the statics; none
    /// when it is to be copied whole.
    std::optional<std::vector<Area>> moved;
};

}  // namespace engine::render
