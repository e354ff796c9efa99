#pragma once

#include <map>
#include <optional>

#include "engine/render/pipeline/Gl.h"

namespace engine::render {

/// What the world's shader can do. Each mix is a program of its own, as a software driver pays for every branch.
namespace feature {
enum : unsigned {
    Instanced = 1 << 0,
    Skinned = 1 << 1,
    Textured = 1 << 2,
    Cutout = 1 << 3,
    Shadowed = 1 << 4,
    Glossy = 1 << 5,
    LampLit = 1 << 6,
    DepthOnly = 1 << 7,
    Distant = 1 << 8,  ///< Behind all else, however near its vertices are.
    /// Crosses the edge of the view's reach, and so is cut off there pixel by pixel. What lies wholly within it goes
    /// without the test: a shader that may discard cannot write depth before it shades, and costs more per pixel.
    CutAtReach = 1 << 9,
    /// Reaches into the fog. What lies wholly nearer than where the fog begins is drawn without working it out.
    Fogged = 1 << 10,
};
}

inline constexpr int MaxLamps = 4;

/// The uniforms that hold for a whole view, laid out as the shaders' block `View`.
struct ViewUniforms {
    Mat4 WorldToClip{1};
    Mat4 WorldToShadow{1};
    Vec4 ShadowFocus{};  ///< Where shadows are centred in the map, one over their reach squared, and a texel in metres.
    Vec4 Eye{};          ///< With w = 0, the direction toward an orthographic eye.
    Vec4 ToSun{};
    Vec4 SunLight{};
    Vec4 SkyLight{};
    Vec4 GroundLight{};
    Vec4 Zenith{};
    Vec4 Horizon{};
    Vec4 FogColor{};
    Vec4 FogRange{};  ///< Metres across the ground where fog starts, its share for each further metre, its shade below.
    Vec4 Reach{};     ///< The view's reach squared, or 0, in x.
    Vec4 LampCount{};                         ///< Of those below that shine, in x.
    std::array<Vec4, MaxLamps> LampPlaces{};  ///< w is one over the range squared.
    std::array<Vec4, MaxLamps> LampLights{};
};

struct WorldProgram : Program {
    GLint Tint = Uniform("Tint");
    GLint Emission = Uniform("Emission");
    GLint Finish = Uniform("Finish");
    GLint PictureMapping = Uniform("PictureMapping");
    GLint Bones = Uniform("Bones");

    explicit WorldProgram(unsigned features);
};

/// Compiles each program when it is first needed. Pictures are on texture unit 0, and the shadow map is on unit 1.
class Shaders {
public:
    const WorldProgram& World(unsigned features);
    /// One triangle without attributes covers the view. `ClipToDirection` gives the direction through each point.
    const Program& Sky();
    const Program& Flat();
    /// Also one triangle. Null, with a warning the first time, for a source that does not compile.
    const Program* ScreenEffect(const std::string& source);

private:
    std::map<unsigned, WorldProgram> world;
    std::optional<Program> sky;
    std::optional<Program> flat;
    std::map<std::string, std::optional<Program>> effects;
};

}  // namespace engine::render
