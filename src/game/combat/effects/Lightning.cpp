/*
 * Places and fires lightning bolts by setting the ends of BoltRenderers. LightningBoltTracer plays
 * its sound from the weapon's AfterAttackEvent, but draws its bolt only when ShootLaser or
 * BoltFromMuzzle is called. LightningBoltArc keeps its own list of bolts and lays them end to end
 * along a curve on each step.
 */
#include "game/combat/effects/Lightning.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/render/Lines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/RangedWeapon.h"

using namespace engine;

namespace game {

void StretchBolt(BoltRenderer& bolt, Vec3 from, Vec3 to) {
    bolt.StartNode = nullptr;
    bolt.StartPosition = from;
    bolt.EndNode = nullptr;
    bolt.EndPosition = to;
}

void StretchBolt(BoltRenderer& bolt, Ref<Node> from, Vec3 to) {
    // The other overload clears both nodes, so StartNode must be set after it. The zero start is
    // only a filler, as the node gives the real one.
    StretchBolt(bolt, Vec3(), to);
    bolt.StartNode = from;
}

void LightningBoltTracer::OnCreate() {
    currentRangedWeapon = GetNode()->Get<RangedWeapon>();
    currentRangedWeapon->AfterAttackEvent.Subscribe(this, &LightningBoltTracer::PlaySound);
    if (!LightningBolt) return;
    LightningBolt->Manual = ManualMod;
    // A manual bolt stays active and waits for Flash; the other kind stays off until the first
    // shot switches it on.
    LightningBolt->GetNode()->SetActive(ManualMod);
}

void LightningBoltTracer::ShootLaser() {
    if (IsLive()) BoltFromMuzzle(currentRangedWeapon->Muzzle);
}

void LightningBoltTracer::BoltFromMuzzle(Ref<Node> currMuzzle) {
    StretchBolt(*LightningBolt, currMuzzle, currentRangedWeapon->LastHitPosition);
    if (ManualMod) {
        LightningBolt->Flash();
    } else {
        LightningBolt->GetNode()->SetActive(true);
    }
}

void LightningBoltTracer::PlaySound() {
    if (AudioSource && !AudioSource->IsPlaying()) AudioSource->Play();
}

void LightningBoltArc::RecalculateBoltsNumber() {
    // A negative count is treated as 0, which destroys all the bolts.
    const int wanted = std::max(LightningBoltsNumber, 0);
    while (std::ssize(lightningBolts) < wanted) {
        const Ref<Node> bolt = Spawn(LightningBoltPrefab, GetNode());
        bolt->SetLocalPosition({});
        bolt->SetActive(true);
        lightningBolts.push_back(bolt->Get<BoltRenderer>());
        lightningBolts.back()->Manual = false;
    }
    while (std::ssize(lightningBolts) > wanted) {
        Destroy(lightningBolts.back()->GetNode());
        lightningBolts.pop_back();
    }
}

void LightningBoltArc::OnStep() {
    const Vec3 start = StartObject->Position();
    const Vec3 end = EndObject->Position();
    // Points from the centre object through the middle of the chain, so the bend goes away from
    // that object.
    const Vec3 bulge = Normalized((start + end) / 2.0f - OuterCenterObject->Position()) * Radius;
    const auto point = [&](std::size_t index) {
        const float share = float(index) / float(lightningBolts.size());
        // With 4 bolts the shares are 0, 0.25, 0.5, 0.75 and 1, and the bulge is 0, 0.71, 1, 0.71
        // and 0 times Radius, which keeps both ends on their objects.
        return Lerp(start, end, share) + bulge * std::sin(Pi * share);
    };
    // Each bolt ends where the next begins. With no bolts point is never called, so its division
    // by the size is not reached.
    for (std::size_t i = 0; i < lightningBolts.size(); ++i) StretchBolt(*lightningBolts[i], point(i), point(i + 1));
}

void LightningCameraEffect::OnStart() {
    for (const auto& bolt : Bolts) bolt->GetNode()->SetLocalPosition({});
}

void LightningCameraEffect::Trigger() {
    for (const auto& bolt : Bolts) bolt->Flash();
}

void LightningSprintTracer::UpdatePos() { lastUpdatePosTime = Time::Now(); }

}  // namespace game
