#pragma once

#include "engine/render/pipeline/SunShadow.h"

namespace engine::render {

/// What the game has asked of drawing. It needs no graphics context.
struct Settings {
    struct DebugLine {
        Vec3 From;
        Vec3 To;
        Color Tint;
        float Until;  ///< Game time.
        std::int64_t Frame;
    };

    Atmosphere Air;
    int Quality = Graphics::HighestQuality - 1;
    std::map<std::string, std::string, std::less<>> ScreenShaders;
    std::vector<DebugLine> DebugLines;
};

/// Draws whole frames: each camera in turn, and then what is flat.
class FrameDrawer {
public:
    Gpu Card;

    explicit FrameDrawer(const Settings& settings);

    /// At a multiple of the screen's size. At its own size it is drawn straight into the window where the window
    /// allows it, and the window's target is given.
    const RenderTarget& Draw(int factor, const std::function<void()>& drawFlat);
    void DrawFlat(std::span<const FlatVertex> triangles, const TexturePtr& texture, Rect2 clip);
    /// Null before the first.
    const RenderTarget* Latest() const { return latest; }

private:
    void DrawCamera(const Camera& camera, const RenderTarget& screen);
    void Gather(DrawList& list, const Lighting& lighting, float pixelsHigh) const;
    void AddDebugLines(DrawList& list, float pixelsHigh) const;
    /// Null at a quality without shadows.
    SunShadow* Shadow();
    void ApplyEffect(const Camera& camera, const RenderTarget& target);

    const Settings& settings;
    std::optional<RenderTarget> frame;
    std::optional<RenderTarget> window;
    const RenderTarget* latest = nullptr;
    std::optional<RenderTarget> multisampled;
    std::optional<RenderTarget> effectSource;
    std::optional<SunShadow> shadow;
    GlVertexArray flatArray;
    GlBuffer flatBuffer;
    TexturePtr white;
    float flatScale = 1;
};

}  // namespace engine::render
