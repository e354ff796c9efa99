/*
 * Hangs a cape of three chains on a post and moves the post abruptly, checking the links frame by
 * frame. The constructor builds the bones and runs the first frames, so each test starts from a
 * cape already in place. One test turns the wearer and the other sprints and halts it; both allow
 * a centimetre of sinking into the body.
 */
#include "engine/animation/Cape.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr int Chains = 3;
// Counts the top bone too, so a chain is four lengths of 0.25 long, one metre.
constexpr int Links = 5;
constexpr float LinkLength = 0.25f;  ///< Metres.
constexpr float ChainsApart = 0.2f;  ///< Metres.
constexpr float BodyRadius = 0.2f;   ///< Metres.

/// A post of a body with a sheet of three chains hanging from its back.
class CapeTest : public EngineTest {
protected:
    CapeTest() {
        cape = wearer->Add<Cape>();
        for (int chain = 0; chain < Chains; ++chain) {
            // This reference holds for one round only, since the next emplace_back may move the
            // chains.
            auto& bones = cape->Chains.emplace_back();
            bones.push_back(wearer->AddChild("top", {(chain - 1) * ChainsApart, 1.5f, -BodyRadius - 0.02f}));
            for (int link = 1; link < Links; ++link)
                bones.push_back(bones.back()->AddChild("link", {0, -LinkLength, 0}));
        }
        cape->Blockers = {{wearer, {0, 0.2f, 0}, {0, 1.5f, 0}, BodyRadius}};
        cape->Torso = wearer;
        cape->BackDepth = BodyRadius;
        RunFrames();
    }

    Vec3 Tip(int chain) const { return cape->Chains[chain].back()->Position(); }
    /// Degrees about the body's axis from its back to where a point hangs.
    float AroundBody(Vec3 point) const {
        // Measuring along the wearer's own axes takes its turn out: a cape that turned rigidly
        // with the body would keep the same angle.
        const Vec3 fromAxis = point - wearer->Position();
        return Yaw({Dot(fromAxis, wearer->Right()), 0, Dot(fromAxis, wearer->Forward())});
    }

    Ref<Node> wearer = Node::Create("wearer");
    Ref<Cape> cape;
};

TEST_F(CapeTest, ATurnDrawsItRoundTheBodyWithTheHemTrailingAndNothingPassingThrough) {
    float mostLag = 0;
    for (int frame = 0; frame < 30; ++frame) {  // Half a turn in half a second.
        wearer->SetRotation(AngleAxis(6, axis::Up) * wearer->Rotation());
        RunFrames();
        const float top = AroundBody(cape->Chains[1][0]->Position());
        mostLag = std::max(mostLag, std::abs(AroundBody(Tip(1)) - top));
        for (const auto& chain : cape->Chains) {
            for (const Ref<Node>& link : chain) {
                // The height is dropped below, as the distance that matters is the one from the
                // post's upright axis.
                const Vec3 offAxis = link->Position() - wearer->Position();
                EXPECT_GT(Length(Vec3(offAxis.x, 0, offAxis.z)), BodyRadius - 0.01f) << frame;
            }
        }
        for (int chain = 0; chain + 1 < Chains; ++chain)
            EXPECT_LT(Distance(Tip(chain), Tip(chain + 1)), ChainsApart * 1.1f);
    }
    EXPECT_GT(mostLag, 25) << "the hem swings round with the shoulders like a board";
    RunFor(5s);
    for (int chain = 0; chain < Chains; ++chain) {
        const Vec3 top = cape->Chains[chain][0]->Position();
        EXPECT_THAT(Tip(chain), IsNear(top + axis::Down * (LinkLength * (Links - 1)), 0.05)) << chain;
    }
}

TEST_F(CapeTest, ASuddenStopSwingsItForwardButNeverRoundToTheFront) {
    for (int frame = 0; frame < 60; ++frame) {  // A second's sprint, then a halt.
        wearer->Move(axis::Forward * (8.0f / 60));
        RunFrames();
    }
    EXPECT_LT(Tip(1).z - wearer->Position().z, -0.5f) << "it streams out behind";
    // Starting at minus infinity lets the first link set the value, even though links behind the
    // wearer give negative ones.
    float foremost = -Infinity;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        for (const auto& chain : cape->Chains) {
            for (const Ref<Node>& link : chain)
                foremost = std::max(foremost, link->Position().z - wearer->Position().z);
        }
    }
    // The wearer never turns here, so world z serves as its forward axis, and its back lies at
    // -0.2.
    EXPECT_LT(foremost, -BodyRadius + 0.01f);
}

}  // namespace
