#pragma once

/// The glyph that each active power wears, on its button in play and on its badge in the shop alike, so that the button
/// a player finds after buying a power is the one the shop showed.
namespace content::power_icons {

inline constexpr char SuperKick[] = "soccer";
inline constexpr char GroundPunch[] = "chevron-double-down";  // The crouch button is a single arrow down.
inline constexpr char LightningBolt[] = "weather-lightning";
inline constexpr char Recharge[] = "battery-charging";
inline constexpr char FireHands[] = "fire";
inline constexpr char SonicStrike[] = "volume-high";  // Not the fast-forward that the super sprint puts on sprinting.
inline constexpr char MeteorSwarm[] = "meteor";

}  // namespace content::power_icons
