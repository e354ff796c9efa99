#include "content/items/Catalogue.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "game/core/quality/QualityManager.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

constexpr float Height = 120;  ///< Metres above the street.

class PlayHaze : public CityTest {
protected:
    /// Flies the hero up above where it starts, looking down at the street ahead.
    void HoverHigh(QualityLvls quality) {
        QualityManager::ChangeQuality(quality, false);
        StartCity();
        const Vec3 street = HeroPosition();
        Grant(items::Flight);
        Tap("FlyButton");
        RunFor(0.3s);
        PlaceHero(street + axis::Up * Height);
        LookAt(street + axis::Forward * (Height * 2));
        RunFor(1s);
    }

    /// The share of the picture below its upper two fifths, where the city lies, within a little of the fog's colour.
    static float Hazed(const Texture& picture) {
        const Color haze = Graphics::Air().FogColor;
        int near = 0;
        int all = 0;
        for (int y = picture.Height * 2 / 5; y < picture.Height; y += 4) {
            for (int x = 0; x < picture.Width; x += 4) {
                const Color seen = picture.At(x, y);
                near += std::abs(seen.R - haze.R) + std::abs(seen.G - haze.G) + std::abs(seen.B - haze.B) < 0.08f;
                ++all;
            }
        }
        return float(near) / float(all);
    }
};

class PlayHazeAt : public PlayHaze, public testing::WithParamInterface<QualityLvls> {};

std::string NameOf(QualityLvls quality) { return quality == QualityLvls::Mid ? "Mid" : "High"; }

TEST_P(PlayHazeAt, FromHighAboveTheStreetsReadBelowTheHaze) {
    HoverHigh(GetParam());
    ASSERT_TRUE(Graphics::Air().Fog);
    EXPECT_LT(Hazed(Shot(fmt::format("haze-from-height-{}", NameOf(GetParam())))), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(FoggedQualities, PlayHazeAt, testing::Values(QualityLvls::Mid, QualityLvls::High),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
