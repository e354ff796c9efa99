#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// The air of the loaded scene. It returns to these values with each load.
struct Atmosphere {
    bool Fog = false;  ///< Linear in the distance across the ground, where a view ends.
    Color FogColor = Color::Hex(0xcfe3ee);
    float FogStart = 100;  ///< Metres.
    float FogEnd = 400;
    /// The fog's brightness, as a share, where it is looked steeply down into: seen from a height, the far streets
    /// fade into a dimmer haze below the skyline rather than a bright wall.
    float FogShadeBelow = 0.7f;
    Color SkyLight = Color::Hex(0x909db6);     ///< Ambient light on what faces up.
    Color GroundLight = Color::Hex(0x93908c);  ///< And on what faces down.
    Color Zenith = Color::Hex(0x3d8be0);
    Color Horizon = Color::Hex(0xcfe3ee);
    /// Drawn around the camera over the gradient, unlit and blended by its vertex tints: clouds, a far skyline.
    MeshPtr SkyScenery;
    float SkyRotation = 0;  ///< Degrees about the vertical.
};

/// A corner of a flat triangle, in pixels from the screen's bottom left.
struct FlatVertex {
    Vec2 Position{};
    Vec2 Uv{};
    std::uint32_t Tint = 0xffffffff;
};

struct DrawStats {
    int DrawCalls = 0;
    int Triangles = 0;
    std::int64_t PixelsSent = 0;  ///< Of pictures sent to the card, not counting their smaller copies.
};

/// Settings and services of drawing. All of it works without a graphics context, except where it needs pixels.
class Graphics {
public:
    static constexpr int LowestQuality = 6;
    static constexpr int HighestQuality = 9;

    static Atmosphere& Air();
    /// Decides shadows, the reach of detail and smoothing.
    static int Quality();
    static void SetQuality(int level);

    /// GLSL ES 3.00 source of `vec4 Shade(vec2 uv)`, which reads `uniform sampler2D Source` and declares each of the
    /// material's values that it needs as a uniform float or vec4. An unknown or faulty shader makes a plain copy.
    static void RegisterScreenShader(std::string name, std::string source);
    static bool HasScreenShader(std::string_view name);

    /// Shows for this frame, or for the duration in seconds, within its scene.
    static void DebugLine(Vec3 from, Vec3 to, Color color, float duration = 0);
    /// For the `Engine`, between scenes, whose times do not compare.
    static void ClearDebugLines();

    /// A lit picture, on a clear background, of the meshes at and below a node, which may be a template. The view
    /// looks along `direction` and is fitted to them. Like any lazy texture it is made when it is first drawn.
    static TexturePtr Portrait(std::string name, Ref<Node> model, int size, Vec3 direction);

    /// Saves the frame as a PNG once it is drawn, at a multiple of the screen's size.
    static void SaveScreenshot(std::filesystem::path file, int factor = 1);

    // For the `Engine` and the interface

    /// Takes up the current OpenGL ES 3 context. Throws when it cannot be used.
    static void Start();
    static bool IsStarted();
    /// Draws all cameras, then calls `drawFlat`, and leaves the picture in the window's buffer if there is one.
    static void DrawFrame(const std::function<void()>& drawFlat);
    /// Inside `drawFlat` only: blended triangles, cut to a rectangle. An empty texture is white.
    static void DrawFlat(std::span<const FlatVertex> triangles, const TexturePtr& texture, Rect2 clip);
    /// Sends the texture's pixels to the card again before its next use, for an atlas that grows.
    static void Refresh(const TexturePtr& texture);
    /// The same for only those of a rectangle, its corner at the top left. The texture must keep its size.
    static void Refresh(const TexturePtr& texture, glm::ivec2 corner, glm::ivec2 size);
    /// The latest frame drawn.
    static Texture ReadFrame();
    static DrawStats LastFrameStats();
};

}  // namespace engine
