#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/pipeline/DrawList.h"
#include "engine/render/pipeline/Shaders.h"

namespace engine::render {

/// The light and air of one view.
struct Lighting {
    /// All but the view's matrix.
    ViewUniforms Uniforms;
    bool HasSun = false;
    std::vector<Bounds> LampReaches;
    /// Where the shadow map holds, when there is one.
    std::optional<Frustum> ShadowVolume;

    Lighting(const View& view, const Atmosphere& air, bool fogged);

    void SetSun(Vec3 direction, Color light);
    /// Takes the first sun on the view's layers, and up to so many of the point lights nearest to its eye.
    void AddLights(const View& view, std::span<Light* const> lights, std::size_t lampLimit = MaxLamps);
    /// Whether a shadow may fall anywhere on it. Shadows fade out toward the edge of the map, so what lies wholly
    /// beyond that ring is drawn in full sun without looking the map up.
    bool MayBeShaded(const Bounds& extent) const;
    /// Whether any of it lies further across the ground than where the fog begins.
    bool ReachesFog(const Bounds& extent) const;
};

inline Vec4 ToVec4(Color color) { return {color.R, color.G, color.B, color.A}; }

}  // namespace engine::render
