/*
 * Holds the hero's upgrade table and serves it in two forms: whole, for the upgrade screen to lay
 * out, and cut down to stat and values, for the player's stats. Both read the same rows, so screen
 * and play cannot drift apart.
 */
#include "content/characters/hero/HeroStats.h"

namespace content {

namespace {
using Stat = game::StatsList;
using Panel = game::PanelsList;

// The first value applies before any point is spent, so two points in Health give 330. Accuracy
// and flight endurance fall because less scatter and less cost are better. Rows of a panel appear
// in this order, and the screen has keys for three of them.
constexpr Upgrade Upgrades[] = {
    {Stat::Health, Panel::Personage, "Health", {200, 260, 330, 410, 500, 600}},
    {Stat::HealthRegeneration, Panel::Personage, "Recovery", {0.5f, 1, 1.5f, 2, 3, 4}},
    {Stat::Stamina, Panel::Personage, "Stamina", {100, 130, 160, 200, 250, 300}},
    {Stat::MeleeWeaponDamage, Panel::MeleeWeapon, "Striking power", {1, 1.2f, 1.4f, 1.6f, 1.8f, 2}},
    {Stat::MeleeWeaponAttackSpeed, Panel::MeleeWeapon, "Striking speed", {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f}},
    {Stat::ScatterBullets, Panel::RangeWeapon, "Accuracy", {1, 0.85f, 0.7f, 0.55f, 0.4f, 0.25f}},
    {Stat::ExplosionDamageMult, Panel::RangeWeapon, "Blast damage", {1, 1.15f, 1.3f, 1.5f, 1.75f, 2}},
    {Stat::ExplosionForceMult, Panel::RangeWeapon, "Blast force", {1, 1.15f, 1.3f, 1.5f, 1.75f, 2}},
    {Stat::SuperFlySpeedMult, Panel::Fly, "Flight speed", {1, 1.1f, 1.2f, 1.3f, 1.45f, 1.6f}},
    {Stat::SuperFlySprintStaminaCost, Panel::Fly, "Flight endurance", {2, 1.6f, 1.2f, 0.9f, 0.6f, 0.4f}},
    {Stat::DrivingMaxSpeed, Panel::Car, "Top speed", {1, 1.05f, 1.1f, 1.15f, 1.2f, 1.3f}},
    {Stat::CarAcceleration, Panel::Car, "Acceleration", {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f}},
    {Stat::BulletsDefence, Panel::Defence, "Against bullets", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    {Stat::EnergyDefence, Panel::Defence, "Against energy", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    {Stat::ExplosionsDefence, Panel::Defence, "Against blasts", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
};
}  // namespace

std::span<const Upgrade> HeroUpgrades() { return Upgrades; }

// Builds fresh vectors on each call, so a caller may change its own tables without touching the
// shared rows.
std::vector<game::StatsMas> HeroStatTables() {
    std::vector<game::StatsMas> tables;
    for (const Upgrade& upgrade : Upgrades)
        tables.push_back({upgrade.Stat, {upgrade.Values.begin(), upgrade.Values.end()}});
    return tables;
}

}  // namespace content
