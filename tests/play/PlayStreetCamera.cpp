#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "game/camera/collision/TransparencyManager.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;

namespace {

/// The on-foot camera in the shipped city's streets.
class PlayStreetCamera : public CityTest {
public:
    PlayStreetCamera() { StartCity(); }

    /// The awning nearest to a point.
    static Ref<Node> AwningNear(Vec3 point) {
        Ref<Node> nearest;
        for (const Ref<BoxCollider>& box : Scenes::FindAll<BoxCollider>()) {
            const Ref<Node> node = box->GetNode();
            if (node->Name() == "Awning" &&
                (!nearest || Distance(node->Position(), point) < Distance(nearest->Position(), point)))
                nearest = node;
        }
        return nearest;
    }
};

// A cinema whose front faces +z, with its awning reaching 1.5 m over the pavement.
constexpr Vec3 CinemaFront{18, 0, -130};

TEST_F(PlayStreetCamera, AnAwningOverThePavementFadesWhileItHidesTheHero) {
    const Ref<Node> awning = AwningNear(CinemaFront);
    ASSERT_TRUE(awning);
    ASSERT_LT(Distance(awning->Position(), CinemaFront), 0.1f);
    const float seeThrough = TransparencyManager::Instance()->TransparencyMax;
    // Along the shopfront the camera looks down through the awning; with his back to the shop it is pressed up into it.
    for (const float yaw : {90.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "Facing " << yaw);
        PlaceHero(CinemaFront + Vec3(-2, 0.2f, 0.9f), yaw);
        RunFor(2s);
        EXPECT_NEAR(TransparencyManager::GetAlpha(awning), seeThrough, 0.01f);
        Shot(fmt::format("cinema-awning-facing-{}", yaw));
        HoldKey(Key::W);
        RunFor(0.6s);
        ReleaseKey(Key::W);
        EXPECT_NEAR(TransparencyManager::GetAlpha(awning), seeThrough, 0.01f) << "and while he runs";
    }
    PlaceHero(CinemaFront + Vec3(0, 0.2f, 12), 0);
    RunFor(2s);
    EXPECT_EQ(TransparencyManager::GetAlpha(awning), 1) << "Out in the street it shows again";
}

}  // namespace
