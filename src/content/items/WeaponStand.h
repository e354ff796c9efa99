#pragma once

namespace content {

struct PlayScene;

/// A rack of guns on the plaza, near where the hero starts. Walking up to it offers a closer look, and from there the
/// guns slide out one at a time and can be bought on the spot. Call it once the shop is in place.
void AddWeaponStand(const PlayScene& scene);

}  // namespace content
