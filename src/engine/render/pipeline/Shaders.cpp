/*
 * Holds the GLSL of the world, sky, flat and screen-effect programs, and builds and caches
 * programs from it. The world has one vertex and one fragment text, cut down by `#define` lines
 * that follow the feature bits; the sky and the screen effects share a vertex shader that covers
 * the view. World and flat colours are multiplied by their alpha from the vertex shader on.
 */
#include "engine/render/pipeline/Shaders.h"

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"

namespace engine::render {
namespace {

/// In the order of the bits of `feature`.
constexpr const char* FeatureNames[] = {"INSTANCED", "SKINNED",    "TEXTURED", "CUTOUT",       "SHADOWED", "GLOSSY",
                                        "LAMP_LIT",  "DEPTH_ONLY", "DISTANT",  "CUT_AT_REACH", "FOGGED"};

// Must match `ViewUniforms` member for member, as std140 fixes the offsets. `FogSeen` reaches its
// full shade at a fall of 1/3, and a line that rises has a negative fall, clamped to the plain fog
// colour.
constexpr const char* ViewBlock = R"(
layout(std140) uniform View {
    mat4 WorldToClip, WorldToShadow;
    vec4 ShadowFocus, Eye, ToSun, SunLight, SkyLight, GroundLight, Zenith, Horizon, FogColor, FogRange, Reach, LampCount;
    vec4 LampPlaces[MAX_LAMPS], LampLights[MAX_LAMPS];
};

// The fog's colour along a line of sight that falls so many metres for each metre across the ground. Looking down
// into it, it darkens toward its shade below, as far ground would through the haze.
vec3 FogSeen(float fall) {
    return FogColor.rgb * mix(1.0, FogRange.z, clamp(fall * 3.0, 0.0, 1.0));
}
)";

// Goes into both stages, with `VARYING` as `out` in one and `in` in the other, so that both
// declare the same varyings for the same features.
constexpr const char* WorldInterface = R"(
uniform vec4 Tint, PictureMapping;
uniform vec3 Emission;
uniform vec4 Finish;  // Lit, fogged, gloss, and 0 for additive blending.

VARYING vec4 shaded;     // With ambient light, and with sunlight too where no shadow can fall.
VARYING vec3 fromEye;  // Not yet a length, so that it is exact across large triangles.
#ifdef TEXTURED
VARYING vec2 uv;
#endif
#ifdef SHADOWED
VARYING vec3 sunlit;
VARYING vec3 inShadowMap;
#endif
#if defined(GLOSSY) || defined(LAMP_LIT)
VARYING vec3 place;
VARYING vec3 facing;
#endif
#ifdef LAMP_LIT
VARYING vec3 albedo;
#endif
)";

// Without bones or instances, `Position` is taken as world space. A model matrix comes as its
// three rows, hence the vector on its left. Instanced normals are divided by the squared scale
// before the matrix applies it once: a scale of 2 gives 1/4 * 2 = 1/2, as an inverse transpose
// would. `fromEye` is set even for `DEPTH_ONLY`, as the cut at the reach reads it there too.
constexpr const char* WorldVertex = R"(
layout(location = 0) in vec4 Position;
layout(location = 1) in vec3 Normal;
layout(location = 2) in vec2 Uv;
layout(location = 3) in vec4 VertexTint;
#ifdef SKINNED
layout(location = 4) in vec2 BoneIndices;
layout(location = 5) in float SecondShare;
uniform mat3x4 Bones[MAX_BONES];
#endif
#ifdef INSTANCED
layout(location = 6) in vec4 InstanceTint;
layout(location = 7) in mat3x4 ModelRows;
#endif

// The sky is brighter on the sun's side, which keeps two shaded walls of one house apart.
const float SunSideGlow = 0.13;
// Looking the shadow up a little off the surface stops the surface from shading itself.
const float ShadowOffsetTexels = 1.5;

void main() {
    vec4 world = Position;
    vec3 normal = Normal;
    vec4 color = VertexTint * Tint;
#if defined(SKINNED)
    ivec2 bones = ivec2(BoneIndices * 255.0 + 0.5);
    mat3x4 model = Bones[bones.x] * (1.0 - SecondShare) + Bones[bones.y] * SecondShare;
    world.xyz = Position * model;
    normal = normalize(vec4(Normal, 0.0) * model);
#elif defined(INSTANCED)
    vec4 scaleSquared = ModelRows[0] * ModelRows[0] + ModelRows[1] * ModelRows[1] + ModelRows[2] * ModelRows[2];
    world.xyz = Position * ModelRows;
    normal = normalize(vec4(Normal / max(scaleSquared.xyz, 1e-12), 0.0) * ModelRows);
    color *= InstanceTint;
#endif
    gl_Position = WorldToClip * world;
    fromEye = world.xyz - Eye.xyz;
#ifdef DISTANT
    gl_Position.z = 0.5 * gl_Position.w;
#endif

#ifndef DEPTH_ONLY
    color.rgb *= color.a;
    float towardSun = dot(normal, ToSun.xyz);
    vec3 ambient = mix(GroundLight.rgb, SkyLight.rgb, normal.y * 0.5 + 0.5) + SunLight.rgb * (SunSideGlow * towardSun);
    vec3 direct = color.rgb * SunLight.rgb * (max(towardSun, 0.0) * Finish.x);
    shaded = vec4(color.rgb * mix(vec3(1.0), ambient, Finish.x), color.a);
#ifdef SHADOWED
    sunlit = direct;
    inShadowMap = (WorldToShadow * (world + vec4(normal * ShadowFocus.w * ShadowOffsetTexels, 0.0))).xyz;
#else
    shaded.rgb += direct;
#endif
#ifdef TEXTURED
    uv = Uv * PictureMapping.xy + PictureMapping.zw;
#endif
#if defined(GLOSSY) || defined(LAMP_LIT)
    place = world.xyz;
    facing = normal;
#endif
#ifdef LAMP_LIT
    albedo = color.rgb;
#endif
#endif
}
)";

// Light is summed before the picture multiplies it; gloss, emission and fog come after, and so are
// weighted by alpha. `CUTOUT` divides by alpha to undo the premultiplication in the pixels it
// keeps. Shadows fade between 0.6 and 1 of the squared reach, as 0.6 * 2.5 - 1.5 = 0 and 1 * 2.5 -
// 1.5 = 1. A lamp's falloff at half its range is (1 - 0.25) squared, or 0.5625, and it is 0 from
// the range on.
constexpr const char* WorldFragment = R"(
uniform sampler2D Picture;
uniform highp sampler2DShadow ShadowMap;
out vec4 result;

#ifdef SHADOWED
float Sunshine() {
    vec2 offCentre = inShadowMap.xy - ShadowFocus.xy;
    float faded = clamp(dot(offCentre, offCentre) * ShadowFocus.z * 2.5 - 1.5, 0.0, 1.0);
    return mix(texture(ShadowMap, inShadowMap), 1.0, faded);
}
#endif

#ifdef LAMP_LIT
vec3 LampLight() {
    vec3 sum = vec3(0.0);
    // The same bound for every pixel, so that the lamps that are not there cost nothing.
    int count = int(LampCount.x);
    for (int i = 0; i < count; ++i) {
        vec3 toLamp = LampPlaces[i].xyz - place;
        float squared = dot(toLamp, toLamp) + 1e-4;
        float falloff = max(1.0 - squared * LampPlaces[i].w, 0.0);
        float incidence = max(dot(facing, toLamp) * inversesqrt(squared) * 0.8 + 0.2, 0.0);
        sum += LampLights[i].rgb * (falloff * falloff * incidence);
    }
    return sum;
}
#endif

#ifdef GLOSSY
vec3 WithGloss(vec4 color, float sunshine) {
    vec3 toEye = normalize(Eye.xyz - place * Eye.w);
    float headOn = dot(facing, toEye);
    vec3 mirrored = 2.0 * headOn * facing - toEye;
    float grazing = 1.0 - abs(headOn);
    vec3 sky = mix(Horizon.rgb, mirrored.y > 0.0 ? Zenith.rgb : GroundLight.rgb, min(abs(mirrored.y) * 1.5, 1.0));
    float glint = max(dot(mirrored, ToSun.xyz) * 8.0 - 7.0, 0.0);
    glint *= glint;
    return mix(color.rgb, sky * color.a, Finish.z * (0.1 + 0.5 * grazing * grazing * grazing)) +
           SunLight.rgb * (glint * glint * sunshine * Finish.z * color.a);
}
#endif

void main() {
#ifdef CUT_AT_REACH
    if (dot(fromEye.xz, fromEye.xz) > Reach.x) discard;
#endif
#ifndef DEPTH_ONLY
    vec4 color = shaded;
    float sunshine = 1.0;
#ifdef SHADOWED
    sunshine = Sunshine();
    color.rgb += sunlit * sunshine;
#endif
#ifdef LAMP_LIT
    color.rgb += albedo * LampLight();
#endif
#ifdef TEXTURED
    color *= texture(Picture, uv);
#endif
#ifdef CUTOUT
    if (color.a < 0.5) discard;
    color /= color.a;
#endif
#ifdef GLOSSY
    color.rgb = WithGloss(color, sunshine);
#endif
    result = vec4(color.rgb + Emission * color.a, color.a * Finish.w);
#ifdef FOGGED
    float across = length(fromEye.xz);
    float fogShare = clamp((across - FogRange.x) * FogRange.y, 0.0, 1.0) * Finish.y;
    vec3 fog = FogSeen(-fromEye.y / max(across, 1.0)) * result.a;
    result.rgb = mix(result.rgb, fog, fogShare);
#endif
#endif
}
)";

// Vertices 0, 1 and 2 get the uv (0, 0), (0, 2) and (2, 0), which puts the corners at (-1, -1),
// (-1, 3) and (3, -1). The visible part then has uv from 0 to 1.
constexpr const char* CoveringVertex = R"(
uniform mat3 ClipToDirection;
out vec2 screenUv;
out vec3 direction;

void main() {
    screenUv = vec2(gl_VertexID & 2, (gl_VertexID << 1) & 2);
    gl_Position = vec4(screenUv * 2.0 - 1.0, 0.5, 1.0);
    direction = ClipToDirection * gl_Position.xyw;
}
)";

// Fog sets in below a `look.y` of 0.1 and has its full share, `FogColor.a`, from 0 down. The disc
// is whole up to an `offSun` of 0.000575 and gone at 0.0007; the halo ends near 0.32.
constexpr const char* SkyFragment = R"(
in vec3 direction;
out vec4 result;

const vec3 SunDisc = vec3(1.0, 0.98, 0.9);

void main() {
    vec3 look = normalize(direction);
    float low = 1.0 - clamp(look.y, 0.0, 1.0);
    vec3 sky = mix(Zenith.rgb, Horizon.rgb, low * low * low);
    // Toward the horizon it takes the fog's colour, so that what is far fades into it.
    vec3 fog = FogSeen(-look.y / max(length(look.xz), 1e-3));
    sky = mix(sky, fog, FogColor.a * clamp(low * 10.0 - 9.0, 0.0, 1.0));
    float offSun = 1.0 - dot(look, ToSun.xyz);
    float halo = max(0.6 / (1.0 + offSun * 90.0) - 0.02, 0.0);
    float disc = clamp((0.0007 - offSun) * 8000.0, 0.0, 1.0);
    result = vec4(mix(sky, SunDisc, max(halo, disc)), 1.0);
}
)";

// Positions are in the units of `ScreenSize`, from the lower left: 200 of a width of 800 becomes
// -0.5. Attribute locations 2 and 3 match the world's shader.
constexpr const char* FlatVertexShader = R"(
layout(location = 0) in vec2 Position;
layout(location = 2) in vec2 Uv;
layout(location = 3) in vec4 Tint;
uniform vec2 ScreenSize;
out vec2 uv;
out vec4 tint;

void main() {
    gl_Position = vec4(Position / ScreenSize * 2.0 - 1.0, 0.5, 1.0);
    uv = Uv;
    tint = vec4(Tint.rgb * Tint.a, Tint.a);
}
)";

constexpr const char* FlatFragment = R"(
uniform sampler2D Picture;
in vec2 uv;
in vec4 tint;
out vec4 result;

void main() { result = texture(Picture, uv) * tint; }
)";

// Follows an effect's own source, which must define `vec4 Shade(vec2)` and leave the names
// declared here alone.
constexpr const char* EffectMain = R"(
in vec2 screenUv;
out vec4 screenResult;

void main() { screenResult = Shade(screenUv); }
)";

std::string WithViewBlock(const std::string& body) {
    // `MAX_LAMPS` comes first, as the block sizes its arrays by it.
    return fmt::format("#define MAX_LAMPS {}\n{}{}", MaxLamps, ViewBlock, body);
}

std::string WorldSource(unsigned features, std::string_view varying, const char* body) {
    std::string defines = fmt::format("#define VARYING {}\n#define MAX_BONES {}\n", varying, Mesh::MaxBones);
    for (std::size_t bit = 0; bit < std::size(FeatureNames); ++bit) {
        // Features of 5, which is bits 0 and 2, define `INSTANCED` and `TEXTURED`.
        if (features >> bit & 1) defines += fmt::format("#define {}\n", FeatureNames[bit]);
    }
    return WithViewBlock(defines + WorldInterface + body);
}

}  // namespace

// The base builds the program before the members look up their uniforms in it.
WorldProgram::WorldProgram(unsigned features)
    : Program(WorldSource(features, "out", WorldVertex), WorldSource(features, "in", WorldFragment)) {
    glUseProgram(*this);
    // Left at its default of 0, this sampler would share a unit with `Picture`, and GL refuses to
    // draw with samplers of different types on one unit.
    glUniform1i(Uniform("ShadowMap"), 1);
}

// Compiles only when the key is new. A map does not move its entries, so references handed out
// earlier hold as others are added.
const WorldProgram& Shaders::World(unsigned features) { return world.try_emplace(features, features).first->second; }

const Program& Shaders::Sky() { return sky ? *sky : sky.emplace(CoveringVertex, WithViewBlock(SkyFragment)); }

const Program& Shaders::Flat() { return flat ? *flat : flat.emplace(FlatVertexShader, FlatFragment); }

const Program* Shaders::ScreenEffect(const std::string& source) {
    // The whole source text is the key. The empty entry is in place before compiling, so a failure
    // is remembered instead of being retried at the next call.
    const auto [entry, isNew] = effects.try_emplace(source);
    if (isNew) {
        // A source that declares `Source` itself, in just this spelling, must not get a second
        // declaration.
        const bool declaresSource = source.find("sampler2D Source") != std::string::npos;
        try {
            entry->second.emplace(CoveringVertex,
                                  (declaresSource ? "" : "uniform sampler2D Source;\n") + source + EffectMain);
        } catch (const Error& error) {
            Log::Warning("A screen effect is left out. {}", error.what());
        }
    }
    return entry->second ? &*entry->second : nullptr;
}

}  // namespace engine::render
