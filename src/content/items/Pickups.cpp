/*
 * Builds the node templates of things to pick up, and gives some of them to a `PickUpManager`.
 * Each template function passes `PickupTemplate` a component type, a name, a function that returns
 * the look and, where the component has fields of its own, one that sets them. `PickupTemplate`
 * lays out the trigger, the turning model and the halo, so a change there reaches each kind. The
 * name has to tell variants apart, which is why it includes the size, type or id.
 */
#include "content/items/Pickups.h"

#include "content/items/ItemModels.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/sounds/Sounds.h"
#include "content/weapons/Weapons.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "game/core/Layers.h"
#include "game/world/pickups/PickUp.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr float HoverHeight = 0.8f;  // Metres, like the next two.
// Radius of the trigger sphere around the model's middle. At the default height it reaches from
// the ground up to 1.6 m.
constexpr float Reach = 0.8f;
constexpr float SeenFrom = 90;

struct Look {
    MeshPtr Mesh;
    Color Halo;
    float Size = 0.65f;  ///< Metres along its longest side.
    float Height = HoverHeight;
};

/// A glowing ring below the model, which tells pickups from litter and one kind from another.
MeshPtr HaloMesh(Color tint) {
    // The packed colour is part of the name, so kinds with the same tint ask for the same mesh.
    return SharedMesh(fmt::format("Halo{:x}", tint.Packed()), [tint] {
        MeshBuilder halo("Halo");
        halo.Paint(tint).Part(part::Glow).Torus({}, axis::Up, 0.42f, 0.022f, 20, 4);
        halo.Paint(tint.WithAlpha(0.3f)).Part(part::Additive).Cylinder({}, {0, 0.01f, 0}, 0.42f, 20);
        return halo.Build();
    });
}

template <class Kind>
Ref<Node> PickupTemplate(const std::string& name, const std::function<Look()>& describe,
                         const std::function<void(Kind&)>& configure = {}) {
    // The builder captures the arguments by reference, so it has to run before `Template` returns.
    return Template("Pickup" + name, [&](Ref<Node> root) {
        const Look look = describe();
        const Vec3 middle{0, look.Height, 0};
        root->SetLayer(layers::Uncast);
        root->Add<SphereCollider>(Reach, middle)->SetTrigger(true);
        const auto pickup = root->Add<Kind>();
        pickup->RotateCenter = root->AddChild("Spin", middle);
        // Money and energy pass no function, and calling an empty `std::function` throws.
        if (configure) configure(*pickup);

        // The longest side decides the scale. A mesh of 0.5 by 0.25 by 0.1 m with a `Size` of 0.65
        // is scaled by 1.3. The mesh needs some extent, as this divides by it.
        const Vec3 extent = look.Mesh->Extent.Size();
        const float scale = look.Size / std::max({extent.x, extent.y, extent.z});
        const auto model = AddModel(pickup->RotateCenter, "Model", look.Mesh);
        model->GetNode()->SetLocalScale(Vec3(scale));
        // Brings the mesh's centre onto the spin node, so it turns about its middle wherever its
        // own origin is. The offset is scaled because it applies to the mesh at its scaled size.
        model->GetNode()->SetLocalPosition(-look.Mesh->Extent.Center() * scale);
        const auto halo = AddModel(root, "Halo", HaloMesh(look.Halo));
        // Hangs from the root and not from the spin node. At the default height it ends up 0.25 m
        // above the ground.
        halo->GetNode()->SetLocalPosition(middle + axis::Down * 0.55f);
        halo->CastsShadow = false;
        model->MaxDistance = halo->MaxDistance = SeenFrom;
    });
}

}  // namespace

Ref<Node> MoneyPickupTemplate() {
    return PickupTemplate<MoneyPickup>("Money", [] { return Look{MoneyMesh(1), palette::Lime, 0.5f}; });
}

Ref<Node> EnergyPickupTemplate() {
    return PickupTemplate<EnergyPickup>("Energy", [] { return Look{EnergyMesh(), palette::Electric}; });
}

Ref<Node> HealthPickupTemplate(HealthPackType size) {
    const int index = static_cast<int>(size);
    return PickupTemplate<HealthPickup>(
        "Health" + EnumName(size),
        [=] {
            // Gives 0.45, 0.57 and 0.69 m for the indices 0, 1 and 2, which are also the range
            // that `HealthPackMesh` takes.
            return Look{HealthPackMesh(index), palette::SignalGreen, 0.45f + 0.12f * float(index)};
        },
        [=](HealthPickup& pickup) { pickup.HealthPackType = size; });
}

Ref<Node> AmmoPickupTemplate(AmmoTypes type) {
    return PickupTemplate<BulletsPickup>(
        "Ammo" + EnumName(type),
        [=] {
            return Look{AmmoMesh(type), palette::Amber, 0.45f};
        },
        [=](BulletsPickup& pickup) { pickup.BulletType = type; });
}

Ref<Node> WeaponPickupTemplate(WeaponNameList weapon) {
    return PickupTemplate<WeaponPickup>(
        "Weapon" + EnumName(weapon),
        [=] {
            const MeshPtr mesh = WeaponMesh(weapon);
            // Larger weapons look larger, within limits. A diagonal of 0.3 m gives 0.36, raised to
            // 0.55; 0.8 m gives 0.96; 1 m gives 1.2, cut to 1.1.
            return Look{mesh, palette::Orange, Clamp(Length(mesh->Extent.Size()) * 1.2f, 0.55f, 1.1f)};
        },
        [=](WeaponPickup& pickup) { pickup.GameItemWeaponId = items::WeaponId(weapon); });
}

Ref<Node> ItemPickupTemplate(int itemId) {
    return PickupTemplate<GameItemPickup>(
        fmt::format("Item{}", itemId),
        [] {
            return Look{GiftMesh(), palette::Pink};
        },
        [=](GameItemPickup& pickup) { pickup.GameItemId = itemId; });
}

Ref<Node> CollectibleTemplate(CollectionTypes type) {
    return PickupTemplate<CollectionPickup>(
        "Collectible" + EnumName(type),
        [=] {
            return Look{CollectibleMesh(type), palette::Plasma, 0.9f, 1};
        },
        [=](CollectionPickup& pickup) {
            pickup.CollectionType = type;
            pickup.collectionPickupSound = Clip(Sound::Collectible);
        });
}

Ref<Node> QuestItemTemplate(QwestPickupType type) {
    return PickupTemplate<QuestPickUp>(
        "QuestItem" + EnumName(type),
        [=] {
            return Look{QuestItemMesh(type), palette::Yellow, 0.6f, 0};
        },
        [=](QuestPickUp& pickup) { pickup.type = type; });
}

void AddPickUpManager(Ref<Node> parent) {
    const auto manager = parent->AddChild("PickUpManager")->Add<PickUpManager>();
    manager->Pickups = {MoneyPickupTemplate(), EnergyPickupTemplate(), HealthPickupTemplate(HealthPackType::Small),
                        HealthPickupTemplate(HealthPackType::Medium), HealthPickupTemplate(HealthPackType::Large)};
    for (const AmmoTypes ammo : AllAmmo()) manager->Pickups.push_back(AmmoPickupTemplate(ammo));
    // Weapons go into a list of their own, each paired with its name, while the other templates
    // share `Pickups`.
    for (const WeaponNameList weapon : AllWeapons())
        manager->WeaponPickUps.push_back({weapon, WeaponPickupTemplate(weapon)});
    manager->MoneyPickupSound = Clip(Sound::PickupMoney);
    manager->BulletsPickupSound = Clip(Sound::PickupAmmo);
    manager->HealthPackPickupSound = Clip(Sound::PickupHealth);
    manager->QuestItemPickupSound = manager->CollectionItemPickupSound = Clip(Sound::PickupItem);
    manager->WeaponItemPickupSound = Clip(Sound::PickupWeapon);
}

}  // namespace content
