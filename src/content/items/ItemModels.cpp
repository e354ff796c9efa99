/*
 * Builds the models of shop goods, quest items, collectibles and accessories from simple solids in
 * code. Each public function passes Modelled a name and a lambda that draws into a MeshBuilder;
 * where an enum decides the shape, the lambda calls a function with one case for each value, and
 * similar things share a helper. Paint and Part stay in force for the shapes that follow, so
 * reordering the calls can change colours and surfaces. Goods mostly stand on the ground at height
 * zero, while accessories are built around the origin.
 */
#include "content/items/ItemModels.h"

#include <fmt/core.h>

#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"

using namespace engine;
using game::CollectionTypes;
using game::QwestPickupType;

namespace content {

namespace {

using namespace palette;

// Ten corners, 36 degrees apart, starting straight up. Even ones lie at the full radius and odd
// ones at 0.45 of it, so a radius of 0.08 gives inner corners at 0.036.
std::vector<Vec2> Star(Vec2 center, float radius) {
    std::vector<Vec2> outline;
    for (int i = 0; i < 10; ++i) {
        const float angle = Pi * float(i) / 5;
        outline.push_back(center + Vec2(std::sin(angle), std::cos(angle)) * radius * (i % 2 ? 0.45f : 1));
    }
    return outline;
}

// The base is the middle of the underside. The paper band is 0.006 larger than the notes in height
// and depth, so it stands out by 0.003 on each face instead of lying in the same plane.
void AddBundle(MeshBuilder& mesh, Vec3 base, float yaw) {
    mesh.At(base, {0, yaw, 0}, [&] {
        mesh.Paint(Green).BevelBox({0, 0.05f, 0}, {0.42f, 0.1f, 0.2f}, 0.01f);
        mesh.Paint(Cream).Box({0, 0.05f, 0}, {0.09f, 0.106f, 0.206f});
    });
}

/// An upright slab with an inset on both faces: a book, a card, a phone.
void AddSlab(MeshBuilder& mesh, Vec3 size, Color cover, Color inset) {
    // The bevel is held to a third of the thickness, so that thin slabs keep a flat edge: a sheet
    // 0.01 thick gets 0.0033 rather than 0.02.
    mesh.Paint(cover).BevelBox({0, size.y / 2, 0}, size, std::min(0.02f, size.z / 3));
    // At 1.1 times the slab's depth, one box shows on the front and on the back.
    mesh.Paint(inset).Box({0, size.y * 0.56f, 0}, size * Vec3(0.76f, 0.62f, 1.1f));
}

// The profile's pairs are radius and height. The label, at 0.104, lies just outside the glass at
// 0.1, and the cap starts at 0.48, a little below the end of the neck. The cap is matte because
// the label's part is still in force.
void AddBottle(MeshBuilder& mesh, Color glass, Color label, Color cap) {
    mesh.Paint(glass).Part(part::Glossy).Lathe({}, axis::Up, {{0.1f, 0}, {0.1f, 0.3f}, {0.04f, 0.4f}, {0.04f, 0.5f}});
    mesh.Paint(label).Part(part::Matte).Cylinder({0, 0.08f, 0}, {0, 0.24f, 0}, 0.104f, 12);
    mesh.Paint(cap).Cylinder({0, 0.48f, 0}, {0, 0.55f, 0}, 0.048f);
}

// The sticks stand in a triangle and reach about 0.108 from the middle, so the band at 0.115 goes
// round all three. The band's colour stays selected when this returns.
void AddSticks(MeshBuilder& mesh, Color stick, Color band) {
    for (const Vec3 foot : {Vec3(-0.05f, 0, -0.03f), Vec3(0.05f, 0, -0.03f), Vec3(0, 0, 0.055f)}) {
        mesh.Paint(stick).Cylinder(foot, foot + Vec3(0, 0.45f, 0), 0.05f, 8);
    }
    mesh.Paint(band).Cylinder({0, 0.19f, 0}, {0, 0.27f, 0}, 0.115f, 9);
}

// The face looks along positive Z. One ear and one eye are described, and BothSides supplies their
// mirror images.
void AddHamster(MeshBuilder& mesh) {
    mesh.Paint(Tan).Ellipsoid({0, 0.18f, 0}, {0.19f, 0.18f, 0.21f}).Sphere({0, 0.36f, 0.1f}, 0.13f);
    mesh.Paint(Cream).Ellipsoid({0, 0.17f, 0.1f}, {0.13f, 0.13f, 0.13f});
    mesh.Paint(Pink).Sphere({0, 0.35f, 0.23f}, 0.02f, 6);
    mesh.BothSides([&] {
        mesh.Paint(Pink).Ellipsoid({0.09f, 0.48f, 0.08f}, {0.045f, 0.045f, 0.02f}, 6);
        mesh.Paint(Black).Sphere({0.055f, 0.4f, 0.205f}, 0.018f, 6);
    });
}

// There is no default case, so a new pick-up type draws nothing until it gets a case here.
void ShapeQuestItem(MeshBuilder& mesh, QwestPickupType type) {
    using enum QwestPickupType;
    switch (type) {
        case Phone: return AddSlab(mesh, {0.24f, 0.46f, 0.04f}, Charcoal, Cyan);
        case Book: return AddSlab(mesh, {0.34f, 0.46f, 0.1f}, Maroon, Gold);
        case Note_book: return AddSlab(mesh, {0.3f, 0.4f, 0.05f}, Teal, White);
        case DocumentsFolder: return AddSlab(mesh, {0.48f, 0.36f, 0.04f}, Amber, Cream);
        case KeyCard: return AddSlab(mesh, {0.44f, 0.28f, 0.02f}, White, Blue);
        case Paper: return AddSlab(mesh, {0.34f, 0.46f, 0.01f}, White, Pearl);
        case Drug: return AddBottle(mesh, Orange, White, White);
        case Alcohol: return AddBottle(mesh, Forest, Cream, Gold);
        case Nipple: return AddBottle(mesh, White, Sky, Peach);
        case Cigars: return AddSticks(mesh, Brown, Gold);
        case Hamster: return AddHamster(mesh);
        case Dynamics:
            AddSticks(mesh, Red, Charcoal);
            // The fuse takes the charcoal left over from the band, and starts at the top of the
            // sticks, 0.45.
            mesh.Tube({{0, 0.45f, 0}, {0.02f, 0.54f, 0}, {0.09f, 0.58f, 0}}, 0.01f);
            break;
        case Ball:
            // The last Paint is for the seams below. They reach 0.217 + 0.008 = 0.225 from the
            // middle, which lifts them 0.005 above the ball.
            mesh.Paint(Orange).Sphere({0, 0.22f, 0}, 0.22f, 12).Paint(Black);
            for (const Vec3 about : {axis::Up, axis::Right}) mesh.Torus({0, 0.22f, 0}, about, 0.217f, 0.008f);
            break;
        case CameraItem:
            mesh.Paint(Charcoal)
                .BevelBox({0, 0.15f, 0}, {0.46f, 0.3f, 0.16f}, 0.03f)
                .Box({0, 0.33f, 0}, {0.14f, 0.07f, 0.12f});
            // The lens begins inside the body, whose front is at 0.08, so there is no gap where
            // they meet.
            mesh.Paint(Steel).Cylinder({0, 0.15f, 0}, {0, 0.15f, 0.2f}, 0.11f);
            mesh.Paint(Glass).Part(part::Glossy).Cylinder({0, 0.15f, 0.2f}, {0, 0.15f, 0.21f}, 0.08f);
            break;
        case Case:
            mesh.Paint(Leather).BevelBox({0, 0.19f, 0}, {0.56f, 0.38f, 0.14f}, 0.025f);
            // The handle's ends sit at 0.37, just under the top of the case at 0.38, so they look
            // fixed to it.
            mesh.Paint(Brass).Tube({{-0.09f, 0.37f, 0}, {-0.07f, 0.46f, 0}, {0.07f, 0.46f, 0}, {0.09f, 0.37f, 0}},
                                   0.016f);
            mesh.BothSides([&] { mesh.Box({0.17f, 0.33f, 0}, {0.06f, 0.06f, 0.15f}); });
            break;
        case CrossItem:
            mesh.Paint(Gold).Part(part::Glossy).BevelBox({0, 0.26f, 0}, {0.09f, 0.52f, 0.06f}, 0.015f);
            mesh.BevelBox({0, 0.35f, 0}, {0.34f, 0.09f, 0.06f}, 0.015f);
            break;
        case FlashCard:
            AddSlab(mesh, {0.18f, 0.34f, 0.08f}, Purple, Lavender);
            // The plug spans 0.335 to 0.465 and so dips slightly into the slab, which ends at
            // 0.34.
            mesh.Paint(Chrome).Box({0, 0.4f, 0}, {0.12f, 0.13f, 0.05f});
            break;
    }
}

// Six sides, from a point at the bottom to the widest ring at 0.36. The three crystals differ in
// colour alone.
void AddCrystal(MeshBuilder& mesh, Color color) {
    mesh.Paint(color).Part(part::Glossy).Lathe({}, axis::Up, {{0, 0}, {0.2f, 0.36f}, {0.12f, 0.5f}}, 6);
}

// As with the quest items, a type without a case gives an empty model.
void ShapeCollectible(MeshBuilder& mesh, CollectionTypes type) {
    using enum CollectionTypes;
    switch (type) {
        case Vantor: return AddCrystal(mesh, Magenta);
        case Zephyrin: return AddCrystal(mesh, Cyan);
        case Quellin: return AddCrystal(mesh, Lime);
        case Cloak:
            mesh.Paint(Crimson).Loft({Ring::Oval({0, 0, -0.04f}, {0.3f, 0.12f}),
                                      Ring::Oval({0, 0.5f, 0}, {0.17f, 0.08f}),
                                      Ring::Oval({0, 0.58f, 0}, {0.06f, 0.05f})});
            mesh.Paint(Gold)
                .Part(part::Glossy)
                .Torus({0, 0.58f, 0}, axis::Up, 0.075f, 0.022f)
                .Sphere({0, 0.52f, 0.08f}, 0.04f, 6);
            break;
        case HeroMask:
            // Only one half is outlined. Its straight edge at X = 0, from 0.14 to 0.3, is where
            // the mirrored half joins on. The white eyes are 0.006 thicker on each face, so they
            // show from the front and the back.
            mesh.Part(part::Glossy).BothSides([&] {
                mesh.Paint(Purple).Extrude(
                    {{0, 0.14f}, {0.1f, 0.04f}, {0.25f, 0.08f}, {0.36f, 0.38f}, {0.16f, 0.28f}, {0, 0.3f}}, Along::Z,
                    -0.02f, 0.02f);
                mesh.Paint(White).Extrude({{0.06f, 0.17f}, {0.19f, 0.13f}, {0.24f, 0.24f}}, Along::Z, -0.026f, 0.026f);
            });
            break;
        case SamuraiSwords:
            mesh.BothSides([&] {
                // The sword is described upright from its own origin, grip, guard and blade in
                // turn, and this frame moves and tilts it as a whole. BothSides then makes the
                // second one of the pair.
                mesh.At({-0.25f, 0, 0}, {0, 0, -36}, [&] {
                    mesh.Paint(Crimson).Part(part::Matte).Cylinder({}, {0, 0.2f, 0}, 0.022f, 6);
                    mesh.Paint(Gold).Part(part::Glossy).Cylinder({0, 0.2f, 0}, {0, 0.22f, 0}, 0.055f, 8);
                    mesh.Paint(Chrome).Extrude({{-0.022f, 0.22f}, {0.022f, 0.22f}, {0.035f, 0.78f}, {-0.01f, 0.86f}},
                                               Along::Z, -0.006f, 0.006f);
                });
            });
            break;
    }
}

// The colour must be set by the caller. The rim lies at -0.06, so the top is at the height less
// 0.06: 0.06 for the cap, where its button sits, and 0.09 for the beanie, just under its bobble.
void AddDome(MeshBuilder& mesh, float height) {
    mesh.Lathe({0, -0.06f, 0}, axis::Up,
               {{0.128f, 0}, {0.124f, height * 0.45f}, {0.085f, height * 0.85f}, {0, height}});
}

// The bulk widens and deepens the vest but does not make it taller.
void AddVest(MeshBuilder& mesh, Color cloth, Color plates, float bulk) {
    mesh.Paint(cloth).BevelBox({0, -0.03f, 0}, {0.38f + bulk, 0.36f, 0.27f + bulk}, 0.06f);
    // Half the depth of the cloth, so that plates and pouches stay on its surface however thick it
    // is: 0.145 for the light vest and 0.165 for the heavy one.
    const float front = 0.135f + bulk / 2;
    mesh.Paint(plates).BevelBox({0, 0.04f, front}, {0.24f, 0.15f, 0.03f}, 0.012f);
    mesh.BothSides([&] {
        mesh.BevelBox({0.075f, -0.12f, front}, {0.1f, 0.11f, 0.05f}, 0.012f);
        mesh.BevelBox({0.13f, 0.16f, 0}, {0.08f + bulk, 0.05f, 0.22f}, 0.02f);
    });
}

// The id type covers all the goods in the catalogue, not just accessories, so an id without a case
// throws instead of leaving an empty model.
void ShapeAccessory(MeshBuilder& mesh, items::Id id) {
    switch (id) {
        case items::Cap:
            AddDome(mesh.Paint(Red), 0.12f);
            mesh.Paint(White)
                .BevelBox({0, -0.05f, 0.16f}, {0.19f, 0.016f, 0.13f}, 0.006f)
                .Sphere({0, 0.06f, 0}, 0.014f, 6);
            break;
        case items::HarbourBeanie:
            AddDome(mesh.Paint(Teal), 0.15f);
            mesh.Paint(Cream).Torus({0, -0.05f, 0}, axis::Up, 0.122f, 0.022f).Sphere({0, 0.11f, 0}, 0.035f, 7);
            break;
        case items::TopHat:
            mesh.Paint(Black).Lathe({0, -0.04f, 0}, axis::Up,
                                    {{0.19f, 0}, {0.19f, 0.014f}, {0.115f, 0.02f}, {0.125f, 0.24f}}, 14);
            // The band's radius of 0.12 is larger than the hat's at that height, about 0.117 at
            // most, so it is not swallowed by the black.
            mesh.Paint(Crimson).Cylinder({0, -0.02f, 0}, {0, 0.03f, 0}, 0.12f, 14);
            break;
        case items::Crown:
            mesh.Paint(Gold).Part(part::Glossy).Cylinder({0, -0.03f, 0}, {0, 0.03f, 0}, 0.115f, 12);
            // Six points, 60 degrees apart, each with a stone below it. An even number lets red
            // and cyan alternate all the way round. Gold is set again in each pass because the
            // stone before it changed the colour.
            for (int point = 0; point < 6; ++point) {
                mesh.At({}, {0, 60.0f * float(point), 0}, [&] {
                    mesh.Paint(Gold).Cone({0, 0.02f, 0.09f}, {0, 0.13f, 0.12f}, 0.035f, 0, 4);
                    mesh.Paint(point % 2 ? Red : Cyan).Sphere({0, 0, 0.115f}, 0.016f, 6);
                });
            }
            break;
        case items::Sunglasses:
            // One lens, half of the bridge and one arm are described. The bar starts at X = 0, so
            // the two halves meet in the middle.
            mesh.Part(part::Glossy).BothSides([&] {
                mesh.Paint(Black).BevelBox({0.05f, 0, 0.01f}, {0.085f, 0.052f, 0.014f}, 0.006f);
                mesh.Paint(Gold).Beam({0, 0.02f, 0.012f}, {0.108f, 0.02f, 0.012f}, {0.016f, 0.01f});
                mesh.Beam({0.108f, 0.02f, 0.015f}, {0.114f, 0.015f, -0.12f}, {0.008f, 0.01f});
            });
            break;
        case items::DivingMask:
            mesh.Paint(Yellow).BevelBox({0, 0.03f, 0.015f}, {0.2f, 0.1f, 0.06f}, 0.02f);
            mesh.Tube({{0, -0.06f, 0.02f}, {0.11f, -0.07f, 0}, {0.135f, 0, -0.05f}, {0.135f, 0.2f, -0.07f}}, 0.013f);
            // The pane reaches 0.05 and the frame only 0.045, so the glass stands slightly proud
            // of it.
            mesh.Paint(Glass).Part(part::Glossy).BevelBox({0, 0.03f, 0.04f}, {0.165f, 0.07f, 0.02f}, 0.008f);
            break;
        case items::PowerBracelet:
            mesh.Paint(Gold).Part(part::Glossy).Cylinder({0, -0.03f, 0}, {0, 0.03f, 0}, 0.06f);
            mesh.Paint(Electric).Part(part::Glow).Torus({}, axis::Up, 0.06f, 0.01f);
            break;
        case items::LightVest: return AddVest(mesh, Navy, Denim, 0.02f);
        case items::HeavyVest: return AddVest(mesh, ArmyGreen, Gunmetal, 0.06f);
        default: throw Error(fmt::format("The item {} is no accessory", static_cast<int>(id)));
    }
}

}  // namespace

// Stacks bundles in rows that get one shorter with each layer: size 1 has 2 + 1 = 3 bundles, size
// 2 has 6 and size 3 has 10.
MeshPtr MoneyMesh(int size) {
    return Modelled(fmt::format("Money{}", size), [size](MeshBuilder& mesh) {
        for (int layer = 0; layer <= size; ++layer) {
            const int across = size + 1 - layer;
            for (int i = 0; i < across; ++i) {
                // Rows are centred on zero, so two bundles lie at -0.105 and 0.105; the step of
                // 0.21 leaves 0.01 between them. The turn cycles through -6, 0 and 6 degrees to
                // make the stack look less regular.
                AddBundle(mesh, {0, 0.1f * float(layer), 0.21f * (float(i) - float(across - 1) / 2)},
                          float((i + layer) % 3 - 1) * 6);
            }
        }
        // A coin stands on edge on the topmost bundle. The pile ends at 0.1 * size + 0.1, and the
        // coin's centre is one radius of 0.1 above that.
        mesh.Paint(Gold)
            .Part(part::Glossy)
            .Cylinder({0, 0.1f * float(size) + 0.2f, -0.015f}, {0, 0.1f * float(size) + 0.2f, 0.015f}, 0.1f, 12);
    });
}

MeshPtr HealthPackMesh(int size) {
    return Modelled(fmt::format("HealthPack{}", size), [size](MeshBuilder& mesh) {
        // Sizes count from zero here and scale everything that follows: 0.75, 0.95 and 1.15.
        mesh.Push({}, {}, Vec3(0.75f + 0.2f * float(size)));
        mesh.Paint(White).BevelBox({0, 0.19f, 0}, {0.5f, 0.38f, 0.18f}, 0.04f);
        mesh.Paint(Slate).Tube({{-0.09f, 0.37f, 0}, {-0.07f, 0.45f, 0}, {0.07f, 0.45f, 0}, {0.09f, 0.37f, 0}}, 0.018f);
        // The two bars of the cross are 0.19 deep against the bag's 0.18, so they show on both
        // faces.
        mesh.Paint(Green).Box({0, 0.19f, 0}, {0.24f, 0.08f, 0.19f}).Box({0, 0.19f, 0}, {0.08f, 0.24f, 0.19f});
    });
}

MeshPtr EnergyMesh() {
    return Modelled("Energy", [](MeshBuilder& mesh) {
        mesh.Paint(Electric).Part(part::Glow);
        mesh.Extrude({{-0.1f, 0}, {0.19f, 0.36f}, {0.03f, 0.36f}, {0.12f, 0.62f}, {-0.18f, 0.25f}, {-0.02f, 0.25f}},
                     Along::Z, -0.04f, 0.04f);
    });
}

MeshPtr GiftMesh() {
    return Modelled("Gift", [](MeshBuilder& mesh) {
        mesh.Paint(Coral).Box({0, 0.16f, 0}, {0.4f, 0.32f, 0.4f}).Paint(Red).Box({0, 0.34f, 0}, {0.44f, 0.08f, 0.44f});
        // Each ribbon is a single box through the whole gift. It rises 0.006 above the lid and
        // stands out 0.005 at the sides, so it is seen on top and down both faces.
        mesh.Paint(Yellow).Box({0, 0.193f, 0}, {0.08f, 0.386f, 0.45f}).Box({0, 0.193f, 0}, {0.45f, 0.386f, 0.08f});
        mesh.BothSides([&] { mesh.Torus({0.07f, 0.44f, 0}, axis::Forward, 0.055f, 0.02f, 8); });
    });
}

// The shaft ends at 0.37, inside the lower part of the ring, and the teeth start from its middle
// line, so the parts overlap without gaps.
MeshPtr KeyMesh() {
    return Modelled("Key", [](MeshBuilder& mesh) {
        mesh.Paint(Gold)
            .Part(part::Glossy)
            .Torus({0, 0.46f, 0}, axis::Forward, 0.1f, 0.032f)
            .Cylinder({}, {0, 0.37f, 0}, 0.028f);
        mesh.Box({0.06f, 0.04f, 0}, {0.12f, 0.05f, 0.03f}).Box({0.05f, 0.13f, 0}, {0.09f, 0.05f, 0.03f});
    });
}

// The level chooses the metal, copper, chrome or gold, and the number of stars.
MeshPtr VipMesh(int level) {
    return Modelled(fmt::format("Vip{}", level), [level](MeshBuilder& mesh) {
        mesh.Paint(DarkWood).BevelBox({0, 0.05f, 0}, {0.26f, 0.1f, 0.26f}, 0.015f);
        mesh.Paint(level == 1 ? Copper : level == 2 ? Chrome : Gold).Part(part::Glossy);
        mesh.Lathe({0, 0.1f, 0}, axis::Up, {{0.1f, 0}, {0.03f, 0.04f}, {0.03f, 0.13f}, {0.13f, 0.22f}, {0.16f, 0.38f}});
        mesh.BothSides([&] { mesh.Torus({0.17f, 0.38f, 0}, axis::Forward, 0.06f, 0.014f, 10); });
        mesh.Paint(Yellow).Part(part::Glow);
        for (int star = 0; star < level; ++star) {
            // The row of stars is centred above the cup: two lie at -0.085 and 0.085, three at
            // -0.17, 0 and 0.17.
            mesh.Extrude(Star({0.17f * (float(star) - float(level - 1) / 2), 0.58f}, 0.08f), Along::Z, -0.015f, 0.015f);
        }
    });
}

// The enum's name goes into the model's name, which keeps the types apart. The type is captured by
// value, so the lambda does not depend on this call's parameter.
MeshPtr QuestItemMesh(QwestPickupType type) {
    return Modelled("QuestItem" + EnumName(type), [type](MeshBuilder& mesh) { ShapeQuestItem(mesh, type); });
}

MeshPtr CollectibleMesh(CollectionTypes type) {
    return Modelled("Collectible" + EnumName(type), [type](MeshBuilder& mesh) { ShapeCollectible(mesh, type); });
}

// Named by the numeric id. An id that is no accessory makes the lambda throw when it runs.
MeshPtr AccessoryMesh(items::Id id) {
    return Modelled(fmt::format("Accessory{}", static_cast<int>(id)),
                    [id](MeshBuilder& mesh) { ShapeAccessory(mesh, id); });
}

}  // namespace content
