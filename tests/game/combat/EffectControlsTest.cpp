/*
 * Checks the small controls around particles, bolts and splashes, mostly by their timing. Each
 * test builds one effect on a bare node, triggers it, and runs the clock to just before or just
 * after the moment when something should change. The spark and blood effects are reached through a
 * shared instance, while blood with splash templates borrows from a pool and gives back. Running
 * twice through the same steps shows that an effect can be used again.
 */
#include "engine/render/Lines.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Time.h"
#include "game/combat/effects/HitEffects.h"
#include "game/combat/effects/Lightning.h"
#include "game/combat/effects/ParticleControls.h"
#include "game/core/PoolManager.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using EffectControls = EngineTest;

TEST_F(EffectControls, AFadeStopsItsEmitterAfterBothTimesAtEachActivation) {
    const auto node = Node::Create("Smoke");
    // The node is off while it is put together, so that the delay is counted from each activation
    // in the loop.
    node->SetActive(false);
    const auto emitter = node->Add<ParticleEmitter>();
    node->Add<FadeOutParticles>()->DelayBeforeFade = 0.5f;
    for (int use = 0; use < 2; ++use) {
        node->SetActive(true);
        emitter->Play();
        // The delay of 0.5 s and the fade after it must end between 1.3 and 1.7 s, so the two
        // checks enclose that moment.
        RunFor(1.3s);
        EXPECT_TRUE(emitter->IsEmitting());
        RunFor(0.4s);
        EXPECT_FALSE(emitter->IsEmitting());
        node->SetActive(false);
    }
}

TEST_F(EffectControls, AimedParticlesLiveUntilTheyReachTheTarget) {
    const auto node = Node::Create("Jet");
    const auto emitter = node->Add<ParticleEmitter>();
    emitter->Speed = 4;
    const auto aim = node->Add<RotateParticle>();
    aim->Particles = {emitter};
    aim->Target = Node::Create("Target");
    aim->Target->SetPosition({10, 0, 0});
    RunFrames(2);
    EXPECT_NEAR(node->Forward().x, 1, 0.001f);
    // Particles at speed 4 need 2.5 s for the 10 units to the target.
    EXPECT_FLOAT_EQ(emitter->Lifetime, 2.5f);
}

TEST_F(EffectControls, CameraBoltsAreCentredAndFlashTogether) {
    const auto effect = Node::Create("Camera")->Add<LightningCameraEffect>();
    for (const float x : {-1.0f, 1.0f})
        effect->Bolts.push_back(effect->GetNode()->AddChild("Bolt", Vec3(x, 0, 0))->Add<BoltRenderer>());
    RunFrames(2);
    effect->Trigger();
    for (const auto& bolt : effect->Bolts) {
        // The bolts were added at -1 and 1, so zero for both means that they were moved to the
        // middle.
        EXPECT_EQ(bolt->GetNode()->Position().x, 0);
        EXPECT_TRUE(bolt->IsShowing());
    }
}

TEST_F(EffectControls, ASecondHitRestartsTheBloodSplash) {
    const auto splash = Node::Create("Splash")->Add<BloodScreenSplash>();
    for (int hit = 0; hit < 2; ++hit) {
        splash->Hit();
        RunFor(0.6s);
        // A splash of 1 s has 0.4 s left after 0.6 s. In the second pass 1.2 s have gone by since
        // the first hit, so the same 0.4 is possible only if the hit started it afresh.
        EXPECT_NEAR(splash->Timeout(), 0.4f, 0.05f);
    }
}

/// A shared effect whose particles come only when it is told to emit.
template <class Effect>
Ref<Effect> AddQuietEffect(const char* name) {
    const auto node = Node::Create(name);
    node->AddChild("Particles")->Add<ParticleEmitter>()->PlaysOnEnable = false;
    return node->Add<Effect>();
}

TEST_F(EffectControls, TheSceneSparksAndBloodJumpToThePointAndEmitOnceEach) {
    const auto sparks = AddQuietEffect<SparksSFX>("Sparks");
    const auto blood = AddQuietEffect<BloodSFX>("Blood");
    RunFrames();
    EXPECT_EQ(SparksSFX::Instance(), sparks);
    EXPECT_EQ(BloodSFX::Instance(), blood);
    for (const Ref<BaseHitEffect> effect : {Ref<BaseHitEffect>(sparks), Ref<BaseHitEffect>(blood)}) {
        SCOPED_TRACE(effect->GetNode()->Name());
        const auto emitter = effect->GetNode()->GetInChildren<ParticleEmitter>();
        // Both points are given without a frame between them, so each call has to emit by itself:
        // two calls, two particles, and the node stays at the second point.
        for (const Vec3 point : {Vec3(3, 1, 2), Vec3(-4, 0, 7)}) effect->Emit(point);
        EXPECT_EQ(effect->GetNode()->Position(), Vec3(-4, 0, 7));
        EXPECT_EQ(emitter->ParticleCount(), 2);
    }
}

TEST_F(EffectControls, BloodWithSplashesShowsAPooledOneForFiveSecondsInsteadOfItsOwn) {
    const auto pools = Node::Create("Pools")->Add<PoolManager>();
    const auto blood = AddQuietEffect<BloodSFX>("Blood");
    blood->BloodSFXPrefabs = {Template("Splash", [](Ref<Node>) {})};
    RunFrames();
    blood->Emit({3, 1, 2});
    // With a splash to show, the effect's own emitter has to stay silent.
    EXPECT_EQ(blood->GetNode()->GetInChildren<ParticleEmitter>()->ParticleCount(), 0);
    ASSERT_EQ(pools->ItemInUseCount(), 1);
    // The checks at 4.9 and 5.1 s enclose the five seconds after which the splash goes back to the
    // pool.
    RunFor(4.9s);
    EXPECT_EQ(pools->ItemInUseCount(), 1);
    RunFor(0.2s);
    EXPECT_EQ(pools->ItemInUseCount(), 0);
}

TEST_F(EffectControls, ASprintTraceKeepsItsLastTimeWhenSwitchedOff) {
    const auto tracer = Node::Create("Tracer")->Add<LightningSprintTracer>();
    tracer->ActivateTracer();
    RunFor(0.5s);
    tracer->UpdatePos();
    EXPECT_TRUE(tracer->IsWorking());
    tracer->DeactivcateTracer();
    RunFor(0.5s);
    EXPECT_FALSE(tracer->IsWorking());
    // Switching off neither clears nor renews the stored time, so after half a second it lies half
    // a second back.
    EXPECT_NEAR(Time::Now() - tracer->LastUpdatePosTime(), 0.5f, 0.05f);
}

}  // namespace
