/*
 * Gathers the air, sun and lamps of one view into the uniforms that shaders read, then tells for a
 * box whether shadow or fog can matter to it. The constructor fills in the air, and SetSun or
 * AddLights the lights. The two tests read the uniforms back, so MayBeShaded needs the shadow
 * volume, matrix and focus to be set first; without a volume it answers no.
 */
#include "engine/render/pipeline/Lighting.h"

#include "engine/render/Camera.h"

namespace engine::render {
namespace {

/// A sun of intensity 1 and the usual sky light together show a surface in about its own colour.
constexpr float SunExposure = 0.56f;
constexpr float ThinnestFog = 0.01f;  ///< Metres.

Bounds ReachOf(const Light& lamp) { return Bounds::Around(lamp.GetNode()->DrawnPosition(), Vec3(2 * lamp.Range)); }

/// Of the squared reach of shadows: a little beyond it, for the shaders' small offset off each surface.
constexpr float FadedOutSquared = 1.05f;

}  // namespace

Lighting::Lighting(const View& view, const Atmosphere& air, bool fogged) {
    // The last component tells the two cases apart: 0 marks one direction toward the viewer for
    // the whole view, 1 a point in the world.
    Uniforms.Eye = view.Orthographic ? Vec4(-view.Forward(), 0) : Vec4(view.Eye, 1);
    Uniforms.Reach = Vec4(view.Reach * view.Reach, 0, 0, 0);
    Uniforms.SkyLight = ToVec4(air.SkyLight);
    Uniforms.GroundLight = ToVec4(air.GroundLight);
    Uniforms.Zenith = ToVec4(air.Zenith);
    Uniforms.Horizon = ToVec4(air.Horizon);
    if (!fogged || !air.Fog || view.Orthographic) return;
    // The second value is one over the fog's depth. The floor keeps it finite and positive when
    // start and end coincide, at 1 / 0.01 = 100, and ReachesFog takes a positive value as fog
    // being on.
    Uniforms.FogRange = {air.FogStart, 1 / std::max(air.FogEnd - air.FogStart, ThinnestFog), air.FogShadeBelow, 0};
    Uniforms.FogColor = ToVec4(air.FogColor.WithAlpha(1));
}

void Lighting::SetSun(Vec3 direction, Color light) {
    HasSun = true;
    // The direction given is the one in which light travels; the uniform points back to the sun.
    Uniforms.ToSun = Vec4(-Normalized(direction), 0);
    Uniforms.SunLight = ToVec4(light * SunExposure);
}

void Lighting::AddLights(const View& view, std::span<Light* const> lights, std::size_t lampLimit) {
    const Frustum volume = view.Volume();
    std::vector<const Light*> lamps;
    for (const Light* light : lights) {
        if (!view.Layers.Has(light->GetNode()->Layer())) continue;
        if (light->Type == Light::Kind::Sun) {
            // A sun already set, here or through SetSun, keeps its place.
            if (!HasSun) SetSun(light->GetNode()->Forward(), light->Tint * light->Intensity);
        } else if (light->Intensity > 0 && light->Range > 0 && volume.Overlaps(ReachOf(*light))) {
            lamps.push_back(light);
        }
    }
    // Being stable, it leaves lamps at equal distances in the order given, so the choice at the
    // limit does not depend on the sort.
    std::ranges::stable_sort(lamps, {},
                             [&](const Light* lamp) { return Distance(lamp->GetNode()->DrawnPosition(), view.Eye); });
    for (std::size_t i = 0; i < std::min({lamps.size(), lampLimit, std::size_t(MaxLamps)}); ++i) {
        const Light& lamp = *lamps[i];
        Uniforms.LampPlaces[i] = Vec4(lamp.GetNode()->DrawnPosition(), 1 / (lamp.Range * lamp.Range));
        Uniforms.LampLights[i] = ToVec4(lamp.Tint * lamp.Intensity);
        // Each box shares its index with the lamp's uniforms. Run this once for each Lighting: a
        // second run would write uniforms from 0 again but append boxes.
        LampReaches.push_back(ReachOf(lamp));
    }
    Uniforms.LampCount.x = float(LampReaches.size());
}

bool Lighting::MayBeShaded(const Bounds& extent) const {
    if (!ShadowVolume || !ShadowVolume->Overlaps(extent)) return false;
    Vec2 low(Infinity);
    Vec2 high(-Infinity);
    // The three bits of the number pick the larger or smaller end of each axis: corner 5 is
    // largest x, smallest y, largest z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point(corner & 1 ? extent.Max.x : extent.Min.x, corner & 2 ? extent.Max.y : extent.Min.y,
                         corner & 4 ? extent.Max.z : extent.Min.z);
        const Vec2 inMap = Vec2(Uniforms.WorldToShadow * Vec4(point, 1));
        low = glm::min(low, inMap);
        high = glm::max(high, inMap);
    }
    const Vec2 focus(Uniforms.ShadowFocus);
    // Clamping the focus into the rectangle finds its nearest point. For a focus of (0.5, 0.5) and
    // a rectangle from (0.7, 0.4) to (0.9, 0.6) that is (0.7, 0.5), a squared distance of 0.04; a
    // scale of 4 makes it 0.16, within reach.
    const Vec2 offFocus = glm::clamp(focus, low, high) - focus;
    return Dot(offFocus, offFocus) * Uniforms.ShadowFocus.z < FadedOutSquared;
}

bool Lighting::ReachesFog(const Bounds& extent) const {
    if (Uniforms.FogRange.y <= 0) return false;
    const Vec2 eye(Uniforms.Eye.x, Uniforms.Eye.z);
    // Takes the farther side on each axis, ignoring height. With the eye at 0, x from -10 to 4 and
    // z from 2 to 6 give (10, 6), or 136 squared: beyond a start of 11, but not of 12.
    const Vec2 farthest =
        glm::max(glm::abs(Vec2(extent.Min.x, extent.Min.z) - eye), glm::abs(Vec2(extent.Max.x, extent.Max.z) - eye));
    // Squaring would turn a negative start into a distance ahead.
    const float start = std::max(Uniforms.FogRange.x, 0.0f);
    return Dot(farthest, farthest) > start * start;
}

}  // namespace engine::render
