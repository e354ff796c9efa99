/*
 * Plays a zone's looping sounds while the hero is near and fades them by frame. Init builds the
 * speakers once, and then Detect checks the distance every half second: a sphere starts its sounds
 * from there, while a box only switches its trigger, whose enter and exit events do the rest.
 * Detect also decides whether the sounds should be muted, and OnFrame carries that out through
 * Fade. Each speaker's volume is the game's sound level times the point's own fading volume.
 */
#include "game/world/sound/AmbientSoundPoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/world/Gizmos.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float DetectionPeriod = 0.5f;  // Seconds.
constexpr float FadeRate = 0.5f;         // Per second.
constexpr float FadeTolerance = 0.001f;
constexpr float InnerShare = 0.9f;  // Of the switching distance; beyond it the sounds fade down.
constexpr float BoxMargin = 20;     // Metres.

}  // namespace

void AmbientSoundPoint::OnStart() {
    CallAfter(DetectionPeriod, [this] { Init(); });
    SoundManager& levels = SoundManager::Instance();
    currentVolume = levels.GetSoundValue();
    levels.GameSoundChanged.Subscribe(this, [this](float level) { currentVolume = level; });
}

void AmbientSoundPoint::Init() {
    const Ref<Node> zone = GetNode();
    zone->SetLayer(layers::AmbiantSound);
    nestedZones = zone->GetAllInChildren<AmbientSoundPoint>();
    // The search includes this zone itself, which would otherwise mute itself as soon as it
    // played.
    std::erase(nestedZones, this);
    if (CurrZoneType == ZoneType::Box) {
        boxTrigger = zone->Add<BoxCollider>(BoxRect);
        boxTrigger->SetTrigger(true);
        // A box of 30 by 10 by 20 gets 20 metres, so its trigger is on within 40 metres of the
        // centre and its sounds fade down beyond 18.
        SwitchingDistance = (BoxRect.x + BoxRect.y + BoxRect.z) / 3;
    }
    const Ref<Node> pointsParent = zone->Root()->FindDescendant("AudioSorses");
    for (int index = 0; AmbientPoint & point : AmbientPoints) {
        const Ref<Node> speaker = PoolManager::Instance()->GetFromPool(AmbiantPointPrefab, zone->Position(), Quat{});
        speaker->SetParent(pointsParent ? pointsParent : zone);
        speaker->SetName(fmt::format("{}_{}", zone->Name(), index++));
        point.CurrentVolume = point.MinVolume;
        point.AudioSource = speaker->Get<AudioSource>();
        point.AudioSource->Clip = point.AmbientSound;
        point.AudioSource->Volume = currentVolume * point.CurrentVolume;
        point.AudioSource->MaxDistance = SwitchingDistance;
    }
    inited = true;
    // An OnEnable that came before this point did nothing, so detection is started here.
    if (IsLive()) OnEnable();
}

void AmbientSoundPoint::OnEnable() {
    if (!inited) return;
    // Keeps a zone that is enabled again from running two Detect loops.
    StopAllRoutines();
    StartRoutine(Detect());
}

Routine AmbientSoundPoint::Detect() {
    for (;; co_await Seconds(DetectionPeriod)) {
        const auto heroes = PlayerManager::Instance();
        if (!heroes || !heroes->Player) continue;
        const float distance = Distance(heroes->Player->GetNode()->Position(), GetNode()->Position());
        const bool inReach = distance < SwitchingDistance + (boxTrigger ? BoxMargin : 0);
        if (boxTrigger) {
            boxTrigger->SetEnabled(inReach);
        } else if (inReach) {
            StartSounds();
        }
        // A disabled trigger reports no exit, so this also covers a hero who was whisked out of a box.
        if (!inReach && IsPlaing) StopSounds();
        // A sphere of 10 metres fades down from 9 and is cut off at 10. A nested zone that plays
        // mutes this one wherever the hero stands.
        muting = distance > InnerShare * SwitchingDistance ||
                 std::ranges::any_of(nestedZones, [](const auto& nested) { return nested && nested->IsPlaing; });
    }
}

void AmbientSoundPoint::StartSounds() {
    IsPlaing = true;
    stopping = false;
    for (const AmbientPoint& point : AmbientPoints) {
        // Detect calls this every half second while the hero is inside a sphere, so sources that
        // already play must not be restarted.
        if (!point.AudioSource->IsPlaying()) point.AudioSource->Play();
    }
}

void AmbientSoundPoint::StopSounds() {
    IsPlaing = stopping = false;
    for (const AmbientPoint& point : AmbientPoints) point.AudioSource->Stop();
}

void AmbientSoundPoint::OnTriggerEnter(Ref<Collider>) {
    if (boxTrigger) StartSounds();
}

void AmbientSoundPoint::OnTriggerExit(Ref<Collider>) {
    if (!boxTrigger) return;
    // Cleared at once, not after the fade, so that an enclosing zone can come back up while this
    // one dies away.
    IsPlaing = false;
    stopping = true;
}

bool AmbientSoundPoint::Fade(bool down) {
    bool anyArrived = false;
    for (AmbientPoint& point : AmbientPoints) {
        const float goal = down ? point.MinVolume : point.MaxVolume;
        // Each frame covers a share of the remaining way, so the goal is approached but not
        // reached exactly, hence the tolerance. From 1 down to 0 it takes about 14 seconds to come
        // within 0.001.
        point.CurrentVolume = Lerp(point.CurrentVolume, goal, Time::Delta() * FadeRate);
        point.AudioSource->Volume = currentVolume * point.CurrentVolume;
        anyArrived |= std::abs(point.CurrentVolume - goal) < FadeTolerance;
    }
    return anyArrived;
}

void AmbientSoundPoint::OnFrame() {
    if (IsPlaing) {
        Fade(muting);
    } else if (stopping && Fade(true)) {
        StopSounds();
    }
    if (ShowGizmos) DrawGizmos();
}

void AmbientSoundPoint::DrawGizmos() const {
    if (CurrZoneType == ZoneType::Box) {
        OutlineBox(GetNode()->Position(), BoxRect, GetNode()->Rotation(), GizmosColor);
    } else {
        OutlineSphere(GetNode()->Position(), SwitchingDistance, GizmosColor);
    }
}

}  // namespace game
