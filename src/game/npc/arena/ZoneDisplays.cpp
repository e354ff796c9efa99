/*
 * Shows the hero where the arena's zone stands: circle outlines, a line and an arrow toward the
 * next circle, and a bar of marks. Each display asks ActiveZone afresh on every update, and an
 * empty answer blanks or hides its marks. OutsideNext then decides whether the hero still needs
 * guiding. The bar relies on a pause coming before a shrink, since ShowPause records the radius
 * that ShowShrink measures progress from.
 */
#include "game/npc/arena/ZoneDisplays.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/render/Lines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

namespace {

// Swing to each side of the hover point, along the arrow's flat heading rather than up and down.
constexpr float BobHeight = 0.3f;

/// Empty until the zone is active, and without a hero.
Ref<Zone> ActiveZone() {
    const auto zone = Zone::Instance();
    return zone && zone->IsActive() && zone->Hero() ? zone : nullptr;
}

/// Metres; negative inside.
float OutsideNext(const Zone& zone) {
    return zone.DistanceToNextZoneCenter(zone.Hero()->GetNode()) - zone.NextZoneRadius();
}

// Works from either side of the rim: with radius 20, points 50 and 5 from the center in one
// direction both give the point at 20.
Vec3 NearestOnRim(Vec3 point, Vec3 center, float radius) { return center + Normalized(point - center) * radius; }

}  // namespace

void CircleOfZone::OnFrame() {
    const auto line = GetNode()->Get<LineRenderer>();
    line->Points.clear();
    const auto zone = ActiveZone();
    if (!zone || PointsCount <= 0) return;

    const Vec3 center = ShowNextZone ? zone->NextZoneCenter() : zone->CurrentZoneCenter();
    const float radius = ShowNextZone ? zone->NextZoneRadius() : zone->CurrentZoneRadius();
    // One point more than PointsCount, and the modulo gives the last the angle of the first, so
    // the outline closes exactly.
    for (int i = 0; i <= PointsCount; ++i) {
        const float angle = 2 * Pi * float(i % PointsCount) / float(PointsCount);
        line->Points.push_back(center + Vec3(std::cos(angle), 0, std::sin(angle)) * radius);
    }
}

void LineToCircle::OnFrame() {
    const auto line = GetNode()->Get<LineRenderer>();
    line->Points.clear();
    const auto zone = ActiveZone();
    if (!zone || OutsideNext(*zone) <= 0) return;
    const Vec3 hero = zone->Hero()->GetNode()->Position();
    line->Points = {hero, NearestOnRim(hero, zone->NextZoneCenter(), zone->NextZoneRadius())};
}

void DirectionToZone::OnStep() {
    const auto zone = ActiveZone();
    // A fallen hero has nowhere to go, and the arrow would stand over the match's result.
    model->SetActive(zone && !zone->Hero()->IsDead() && OutsideNext(*zone) > 0);
    // With a zone the arrow keeps following the hero even while hidden, so it is already in place
    // when it reappears.
    if (!zone) return;

    animValue = Repeat(animValue + AnimSpeed, 2 * Pi);
    hoverPoint = HoverPoint(*zone);
    // The heading must be set before the position, which swings along it.
    GetNode()->SetForward(Flat(zone->NextZoneCenter() - hoverPoint));
    GetNode()->SetPosition(hoverPoint + GetNode()->Forward() * BobHeight * std::cos(animValue));
    if (Cue) Cue->Aim(zone->NextZoneCenter(), OutsideNext(*zone));
}

Vec3 DirectionToZone::HoverPoint(const Zone& zone) const {
    const auto interactions = SceneInstance<PlayerInteractionsManager>::Get();
    if (interactions && interactions->IsDrivingAVehicle()) {
        const auto vehicle = interactions->LastDrivableVehicle;
        return vehicle->GetNode()->Position() + vehicle->VehicleSpecificPrefab->ArrowPosOffset;
    }
    const auto hero = zone.Hero();
    const Vec3 shift = Shift + hero->NPCShootVectorOffset();
    // Eases toward the hips by a small share of the gap each step, so the jolts of a tumbling body
    // are softened. This needs the hover point kept from the step before.
    if (const Ref<Node> hips = hero->GetRagdollHips()) return Lerp(hoverPoint, hips->Position() + shift, Time::Delta());
    return hero->GetNode()->Position() + shift;
}

void PositionsSlidersManager::OnFrame() {
    const auto zone = ActiveZone();
    for (const auto& slider : {PlayerSlider, CurrentCircleSlider, NextCircleSlider})
        slider->GetNode()->SetActive(zone != nullptr);
    if (WaitingNotice) WaitingNotice->SetActive(zone == nullptr);
    if (!zone) return ShowWait();
    if (zone->IsReducing()) {
        ShowShrink(*zone);
    } else {
        ShowPause(*zone);
    }
}

/// Once the hero is down, the wait has an end that the player can count on.
void PositionsSlidersManager::ShowWait() {
    const auto text = WaitingNotice ? WaitingNotice->Get<ui::Text>() : nullptr;
    if (!text) return;
    // Must be saved before the countdown first overwrites it, or the original words would be lost.
    if (beforeLanding.empty()) beforeLanding = text->Content;
    const auto match = GameplayFlowManager::Instance();
    const bool landed = match && (!match->DropShip || match->DropShip->Landed);
    // Session time is negative before the start: -3.2 shows 4 seconds, and from zero on the
    // notice's own words return.
    const int seconds = match ? static_cast<int>(std::ceil(-match->SessionTime())) : 0;
    text->Content = landed && seconds > 0 ? fmt::format("The zone starts in {} s", seconds) : beforeLanding;
}

void PositionsSlidersManager::ShowPause(const Zone& zone) {
    // True only on the first frame of a pause with a new radius, so the marks are reset once. The
    // stored radius then stays put through the shrink.
    if (std::exchange(oldZoneRadius, zone.CurrentZoneRadius()) != zone.CurrentZoneRadius()) {
        CurrentCircleSlider->SetValue(offset);
        NextCircleSlider->SetValue(offset);
    }
    const float outsideNext = OutsideNext(zone);
    const float outsideCurrent = zone.DistanceToCurrentZoneCenter(zone.Hero()->GetNode()) - zone.CurrentZoneRadius();
    if (outsideNext <= 0) {
        PlayerSlider->SetValue(0);
    } else {
        // The hero's place between the rims: 30 outside the next and 10 inside the current gives
        // 30 / (30 + 10) = 0.75. The denominator is positive here, as outsideCurrent is below
        // zero.
        PlayerSlider->SetValue(outsideCurrent >= 0 ? 1 : outsideNext / (outsideNext - outsideCurrent));
    }
}

void PositionsSlidersManager::ShowShrink(const Zone& zone) const {
    // Falls from 1 to 0 over the shrink: from 100 to 50, a radius of 80 leaves 0.6 and puts the
    // circle's mark at 0.4.
    const float shareLeft = InverseLerp(zone.NextZoneRadius(), oldZoneRadius, zone.CurrentZoneRadius());
    CurrentCircleSlider->SetValue(1 - shareLeft);

    const Vec3 hero = zone.Hero()->GetNode()->Position();
    const float gap = Distance(NearestOnRim(hero, zone.NextZoneCenter(), zone.NextZoneRadius()),
                               NearestOnRim(hero, zone.CurrentZoneCenter(), zone.CurrentZoneRadius()));
    const float outsideNext = OutsideNext(zone);
    if (outsideNext <= 0) {
        PlayerSlider->SetValue(0);
    } else {
        // Scaled by the share left, so a hero on the current rim gets exactly that share. The
        // check avoids dividing by zero where the rims meet.
        PlayerSlider->SetValue(gap > 0 ? outsideNext / gap * shareLeft : 1);
    }
}

}  // namespace game
