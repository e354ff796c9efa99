#include "content/weapons/Combos.h"

#include "content/effects/Particles.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "engine/render/Lines.h"
#include "engine/render/Renderer.h"
#include "game/combat/combos/ComboEffects.h"
#include "game/combat/combos/SpecialWeaponComboController.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

/// Motes that rise from the weapon.
template <class Visual>
Ref<Visual> AddAura(Ref<Node> parent, Color color) {
    const auto aura = parent->Add<Visual>();
    aura->ParticleEffects = {AddJet(parent,
                                    {.Colors = Fading(color),
                                     .Size = {0.22f, 0.05f},
                                     .Lifetime = 0.6f,
                                     .Speed = 0.4f,
                                     .Gravity = -0.2f,
                                     .Spread = 0.25f},
                                    35)};
    if constexpr (std::derived_from<Visual, BaseComboVFX>) {
        aura->OneshotParticles = {
            AddEmitter(parent, {.Colors = Fading(color), .Size = {1, 3}, .Lifetime = 0.35f, .Glows = true})};
    }
    return aura;
}

Ref<BaseComboEffect> Stronger(Ref<Node> node) {
    const auto effect = node->Add<DamageBurstCombo>();
    effect->MaxStacks = 3;
    effect->VFX = AddAura<BaseComboVFX>(node, palette::Flame);
    return effect;
}

Ref<BaseComboEffect> Faster(Ref<Node> node) {
    const auto aura = AddAura<TrailedComboVFX>(node, palette::Cyan);
    aura->Trails = {node->AddChild("SpeedTrail")};
    aura->Trails.front()->SetActive(false);
    AddTrail(aura->Trails.front(), palette::Cyan, 0.25f, 0.4f);

    const auto effect = node->Add<SpeedBurstCombo>();
    effect->MaxStacks = 3;
    effect->EffectDuration = 8;
    effect->VFX = aura;
    return effect;
}

Ref<BaseComboEffect> Tougher(Ref<Node> node) {
    const auto effect = node->Add<DefenceBurstCombo>();
    effect->MaxStacks = 3;
    effect->EffectDuration = 8;
    for (const DamageType type : {DamageType::Bullet, DamageType::MeleeHit})
        effect->DefencePerStack.SetValue(type, 0.1f);
    effect->VFX = AddAura<BaseParticlesVFX>(node, palette::Sky);
    return effect;
}

Ref<BaseComboEffect> Unstoppable(Ref<Node> node) {
    const auto effect = node->Add<ImuneToFallCombo>();
    effect->CollisionInvul = effect->ExplosionInvul = true;
    effect->StackableDuration = true;
    effect->VFX = AddAura<BaseParticlesVFX>(node, palette::Gold);
    return effect;
}

/// A ring of fire around the weapon, which ends the combo.
Ref<BaseComboEffect> Finisher(Ref<Node> node) {
    const MeshPtr ring = SharedMesh("Rage ring", [] {
        return MeshBuilder("Rage ring")
            .Part(part::Glow)
            .Paint(palette::Ember)
            .Torus({0, 0.45f, 0}, axis::Up, 0.16f, 0.025f)
            .Build();
    });
    const auto visual = node->Add<BaseObjectsVFX>();
    visual->Objects = {AddModel(node, "RageRing", ring)->GetNode()};
    visual->Objects.front()->SetActive(false);

    const auto effect = node->Add<EnrageCombo>();
    effect->IsFinisher = true;
    effect->VFX = visual;
    return effect;
}

std::vector<SpecialWeaponComboController::ComboEffectTrigger> TriggersOf(WeaponNameList name, Ref<Node> node) {
    switch (name) {
        case WeaponNameList::Bat: return {{1, {Stronger(node)}}, {8, {node->Add<HPRegenCombo>(), Finisher(node)}}};
        case WeaponNameList::Axe: return {{2, {node->Add<HPRegenCombo>()}}, {3, {Unstoppable(node)}}};
        case WeaponNameList::Baton:
        case WeaponNameList::Crowbar: return {{2, {Tougher(node)}}};
        case WeaponNameList::SmallKnife:
        case WeaponNameList::Knife:
        case WeaponNameList::PlasmaBlades: return {{2, {Faster(node)}}};
        default: return {{5, {node->Add<ExperienceBurstCombo>()}}};
    }
}

}  // namespace

void AddCombos(Ref<Weapon> weapon) {
    const Ref<Node> node = weapon->GetNode()->AddChild("Combos");
    const auto controller = node->Add<SpecialWeaponComboController>();
    controller->LinkedWeapon = weapon;
    controller->comboEffectTriggers = TriggersOf(weapon->WeaponNameInList, node);
}

}  // namespace content
