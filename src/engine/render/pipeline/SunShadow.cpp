#include "engine/render/pipeline/SunShadow.h"

namespace engine::render {
namespace {

constexpr float DepthRange = 600;    ///< Metres along the sun's rays: enough for the tallest tower.
constexpr float Slack = 6;           ///< Metres that the focus may stray before the map is moved.
constexpr float AheadShare = 0.26f;  ///< Of the map's width: how far ahead of the eye it is centred.
/// Of the distances at which static meshes show: those further away cast no shadow, as the map only lies around the
/// eye.
constexpr float CasterReach = 0.7f;
/// Texels that two patches of the map to be mended may waste by being copied as one, which spares a call.
constexpr int JoinSlack = 256;
constexpr float SlopeBias = -1;
constexpr float ConstantBias = -2;

}  // namespace

SunShadow::DepthMap::DepthMap(int resolution) {
    glBindTexture(GL_TEXTURE_2D, Depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, resolution, resolution);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_GEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Depth, 0);
}

SunShadow::SunShadow(Gpu& gpu, int resolution, float width)
    : Resolution(resolution),
      gpu(gpu),
      width(width),
      fromSun{.Orthographic = true, .HalfExtent = Vec2(width / 2), .Near = -DepthRange / 2, .Far = DepthRange / 2},
      statics(resolution),
      everything(resolution) {}

void SunShadow::Follow(const View& viewer, Lighting& lighting) {
    const float texel = width / float(Resolution);
    const Quat rotation = LookRotation(-Vec3(lighting.Uniforms.ToSun));
    const Vec3 focus = Inverse(rotation) * (viewer.Eye + viewer.Forward() * (width * AheadShare));
    if (rotation != fromSun.Rotation || viewer.Layers != fromSun.Layers || Distance(focus, center) > Slack) {
        center = glm::round(focus / texel) * texel;
        fromSun.Eye = rotation * center;
        fromSun.Rotation = rotation;
        fromSun.Layers = viewer.Layers;
        drawnRevision.reset();
    }
    const float reach = 0.5f - Slack / width;
    lighting.ShadowVolume = fromSun.Volume();
    lighting.Uniforms.WorldToShadow = Compose({0.5f, 0.5f, 0}, {}, {0.5f, 0.5f, 1}) * fromSun.WorldToClip();
    lighting.Uniforms.ShadowFocus = {Vec2(focus - center) / width + 0.5f, 1 / (reach * reach), texel};
}

void SunShadow::Draw(const View& viewer, const StaticBatches& batches, const DrawList& list) {
    glViewport(0, 0, Resolution, Resolution);
    glDisable(GL_SCISSOR_TEST);
    if (std::exchange(drawnRevision, batches.Revision()) != batches.Revision()) {
        const Frustum volume = fromSun.Volume();
        View casters = viewer;
        casters.DetailReach *= CasterReach;
        DrawQueue still(gpu, fromSun, nullptr);
        for (const auto& batch : batches.All()) {
            if (viewer.Layers.Has(batch->Layer) && volume.Overlaps(batch->Extent)) still.Add(*batch, casters);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, statics.Framebuffer);
        ClearDepth();
        DrawInto(statics, still);
        moved.reset();
    }
    // The copy of the statics is mended only where the moving casters drew last. A software driver copies on the
    // calling thread, so each caster's own patch is copied rather than one area around them all.
    const std::vector<Area> mended = moved.value_or(std::vector{Area{{0, 0}, glm::ivec2(Resolution)}});
    if (!mended.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, statics.Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, everything.Framebuffer);
    }
    for (const Area& area : mended) {
        glBlitFramebuffer(area.Low.x, area.Low.y, area.High.x, area.High.y, area.Low.x, area.Low.y, area.High.x,
                          area.High.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    moved = AreasOf(list);
    DrawQueue moving(gpu, fromSun, nullptr);
    moving.Add(list);
    DrawInto(everything, moving);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, everything.Depth);
    glActiveTexture(GL_TEXTURE0);
}

std::vector<SunShadow::Area> SunShadow::AreasOf(const DrawList& list) const {
    // A pixel more on each side for the rounding of the edges.
    constexpr int Border = 1;
    const Mat4 toClip = fromSun.WorldToClip();
    const glm::ivec2 whole(Resolution);
    std::vector<Area> areas;
    for (const DrawList::MeshDraw& draw : list.Meshes) {
        if (!draw.Where.CastsShadow) continue;
        const Bounds& extent = draw.Where.Extent;
        Vec2 low(Infinity), high(-Infinity);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point(corner & 1 ? extent.Max.x : extent.Min.x, corner & 2 ? extent.Max.y : extent.Min.y,
                             corner & 4 ? extent.Max.z : extent.Min.z);
            const Vec2 onMap = (Vec2(toClip * Vec4(point, 1)) * 0.5f + 0.5f) * float(Resolution);
            low = glm::min(low, onMap);
            high = glm::max(high, onMap);
        }
        const Area area{glm::clamp(glm::ivec2(glm::floor(low)) - Border, glm::ivec2(0), whole),
                        glm::clamp(glm::ivec2(glm::ceil(high)) + Border, glm::ivec2(0), whole)};
        if (glm::all(glm::lessThan(area.Low, area.High))) areas.push_back(area);
    }
    // Two become one where that copies no more than the two apart would, as the parts of one car. The figures of a
    // crowd stay apart, as the area around them all is mostly empty.
    const auto texels = [](glm::ivec2 low, glm::ivec2 high) { return (high.x - low.x) * (high.y - low.y); };
    const auto worthJoining = [&](const Area& a, const Area& b) {
        return texels(glm::min(a.Low, b.Low), glm::max(a.High, b.High)) <=
               texels(a.Low, a.High) + texels(b.Low, b.High) + JoinSlack;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (!worthJoining(areas[i], areas[j])) continue;
                areas[i] = {glm::min(areas[i].Low, areas[j].Low), glm::max(areas[i].High, areas[j].High)};
                areas[j] = areas.back();
                areas.pop_back();
                merged = true;
                --j;
            }
        }
    }
    return areas;
}

void SunShadow::DrawInto(const DepthMap& map, DrawQueue& casters) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.Framebuffer);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(SlopeBias, ConstantBias);
    casters.Draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine::render
