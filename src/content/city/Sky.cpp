#include "content/city/City.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace content {
namespace {

constexpr float SkyRadius = 100;

Vec3 OnSky(float heading, float height) { return AngleAxis(heading, axis::Up) * Vec3(0, height, SkyRadius); }

/// An upright band that fades from its top colour to its foot's.
void Band(MeshBuilder& sky, Vec2 headings, Vec2 tops, float foot, Color top, Color bottom) {
    sky.Face({{OnSky(headings.x, tops.x), {}, top},
              {OnSky(headings.y, tops.y), {}, top},
              {OnSky(headings.y, foot), {}, bottom},
              {OnSky(headings.x, foot), {}, bottom}});
}

void AddCloud(MeshBuilder& sky, RandomStream& dice, float heading) {
    constexpr int Corners = 9;
    const float base = dice.Float(12, 48);
    const float size = dice.Float(2, 3.6f);
    for (const Vec2 puff : {Vec2(-1.5f, 0.75f), Vec2(1.6f, 0.65f), Vec2(0.6f, 1), Vec2(-0.4f, 1.25f)}) {
        std::vector<MeshBuilder::Corner> dome;
        for (int i = 0; i < Corners; ++i) {
            const float angle = Pi * float(i) / (Corners - 1);
            const float rise = std::sin(angle) * puff.y;
            dome.push_back({AngleAxis(heading, axis::Up) *
                                Vec3((puff.x - std::cos(angle) * puff.y * 1.3f) * size, base + rise * size, SkyRadius),
                            {},
                            Lerp(palette::Haze, palette::Cloud, 0.45f + rise)});
        }
        sky.Face(dome);
    }
}

/// Clouds, hills and two rows of towers, all hazy. With the shortest view they stand in for the rest of the city.
MeshPtr SkyScenery() {
    using palette::Haze;
    MeshBuilder sky("Sky");
    RandomStream dice(3);
    for (float heading = 0; heading < 350; heading += dice.Float(14, 30)) AddCloud(sky, dice, heading);
    const auto hill = [](float heading) {
        return 5.5f + 2.2f * std::sin(heading * DegToRad * 5) + 1.3f * std::sin(heading * DegToRad * 13);
    };
    for (float heading = 0; heading < 360; heading += 4)
        Band(sky, {heading, heading + 4}, {hill(heading), hill(heading + 4)}, 0, Lerp(Haze, palette::Sky, 0.55f), Haze);
    for (const float depth : {0.2f, 0.34f}) {
        for (float heading = 0, width = 0; heading < 360; heading += width * dice.Float(0.9f, 1.5f)) {
            width = dice.Float(1, 2.4f);
            const float height = dice.Float(1, 9 - depth * 10) * (0.65f + 0.35f * std::sin(heading * DegToRad * 3));
            Band(sky, {heading, heading + width}, Vec2(height), 0, Lerp(Haze, palette::Denim, depth), Haze);
        }
    }
    // Below the horizon, far ground in the haze: it darkens as the fog does where it is looked down into, fully where
    // a line of sight falls a third of what it crosses, so that from a height the city's edge fades into it.
    const Color below = Haze.Shaded(Atmosphere{}.FogShadeBelow);
    for (float heading = 0; heading < 360; heading += 10) {
        Band(sky, {heading, heading + 10}, {}, -SkyRadius / 3, Haze, below);
        Band(sky, {heading, heading + 10}, Vec2(-SkyRadius / 3), -4 * SkyRadius, below, below.Shaded(0.85f));
    }
    return sky.Build();
}

}  // namespace

void AddDaylight(Ref<Node> parent) {
    const Ref<Node> node = parent->AddChild("Sun");
    node->SetEuler({50, -38, 0});
    const Ref<Light> sun = node->Add<Light>();
    sun->Type = Light::Kind::Sun;
    sun->Tint = palette::Sunlight;
    Graphics::Air().SkyScenery = SharedMesh("Sky", SkyScenery);
}

}  // namespace content
