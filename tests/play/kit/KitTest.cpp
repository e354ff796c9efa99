/*
 * Checks the mesh and picture builders against numbers that can be worked out by hand. Solids are
 * compared by enclosed volume and painted shapes by their summed alpha, with a small tolerance
 * because curves are only approximated. The other two tests hold each weapon's far mesh against
 * its full one, and follow bones and parts through appending. No state is shared between the
 * tests.
 */
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Painter.h"
#include "content/kit/Palette.h"
#include "content/weapons/WeaponModels.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "support/EngineTest.h"

using namespace content;
using namespace engine;

namespace {

using Kit = EngineTest;

/// Right only for a closed surface whose triangles all face outward.
float VolumeOf(const Mesh& mesh) {
    float volume = 0;
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. What lies
    // outside the solid cancels out, so its position does not matter, and a triangle wound the
    // wrong way subtracts.
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto corner = [&](int offset) { return mesh.Vertices[mesh.Indices[i + offset]]; };
        const Vec3 front = Cross(corner(1).Position - corner(0).Position, corner(2).Position - corner(0).Position);
        // The sum alone would miss a stored normal that disagrees with the winding. A triangle
        // without area fails here too.
        EXPECT_GT(Dot(front, corner(0).Normal), 0);
        volume += Dot(corner(0).Position, front) / 6;
    }
    return volume;
}

TEST_F(Kit, SolidsAreClosedAndFaceOutwardAlsoWhenMirrored) {
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Volumes follow from geometry: the bevelled box loses 12 edge strips of 0.005 x 1.8 and 8
    // corners of about 0.00083, which leaves 7.885 of 8.
    const struct {
        const char* Name;
        float Volume;
        std::function<void(MeshBuilder&)> Make;
    } solids[] = {
        {"box", 6,
         [](auto& b) {
             b.Box({}, {1, 2, 3});
         }},
        {"bevelled box", 7.885f, [](auto& b) { b.BevelBox({}, Vec3(2), 0.1f); }},
        {"roof", 2,
         [](auto& b) {
             b.TaperedBox({}, {2, 2}, {0, 2}, 1);
         }},
        {"beam", 5,
         [](auto& b) {
             b.Beam({}, {0, -3, 4}, {1, 1});
         }},
        {"cone", Pi,
         [](auto& b) {
             b.Cone({}, {0, -3, 0}, 1, 0, 48);
         }},
        {"tube", Pi * 2,
         [](auto& b) {
             b.Tube({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1, 48);
         }},
        {"smooth ellipsoid", Pi * 8,
         [](auto& b) {
             b.Smooth().Ellipsoid({}, {1, 2, 3}, 48);
         }},
        {"torus", Pi * Pi * 6, [](auto& b) { b.Torus({}, axis::Right, 3, 1, 48, 48); }},
        {"concave outline", 3, [&](auto& b) { b.Extrude(ell, Along::X, 0, 1); }},
        {"reversed outline", 3,
         [&](auto& b) {
             b.Extrude({ell.rbegin(), ell.rend()}, Along::X, 0, 1);
         }},
        {"appended", 1, [](auto& b) { b.Append(*primitives::Cube()); }},
    };
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.Name);
        MeshBuilder builder;
        // The mesh holds the shape twice, hence the halved sum below. A mirrored copy whose
        // winding was not turned back would subtract, so the box would give 6 - 6 = 0 instead of
        // 12.
        builder.BothSides([&] { builder.At({5, 1, 2}, {10, 20, 30}, [&] { solid.Make(builder); }); });
        EXPECT_NEAR(VolumeOf(*builder.Build()) / 2, solid.Volume, solid.Volume * 0.01f);
    }
}

TEST_F(Kit, EachWeaponsRoughFormIsCheaperAndOfTheSameSizeAndParts) {
    std::size_t fine = 0;
    std::size_t rough = 0;
    for (const auto& [name, spelled] : EnumMembers<game::WeaponNameList>) {
        if (name < game::WeaponNameList::Fists) continue;
        const WeaponModel& model = ModelOf(name);
        SCOPED_TRACE(spelled);
        ASSERT_EQ(!model.Mesh, !model.FarMesh);
        if (!model.Mesh) continue;
        EXPECT_LE(model.FarMesh->Indices.size(), model.Mesh->Indices.size());
        EXPECT_EQ(model.FarMesh->PartCount(), model.Mesh->PartCount());
        EXPECT_THAT(model.FarMesh->Extent.Min, IsNear(model.Mesh->Extent.Min, 0.01));
        EXPECT_THAT(model.FarMesh->Extent.Max, IsNear(model.Mesh->Extent.Max, 0.01));
        fine += model.Mesh->Indices.size();
        rough += model.FarMesh->Indices.size();
    }
    // A single weapon may save nothing, but the total must. This also fails if no weapon had a
    // mesh, since 0 is not less than 0.
    EXPECT_LT(rough, fine * 6 / 10);
}

TEST_F(Kit, PartsAndBonesSurviveAppending) {
    MeshBuilder arm;
    arm.DeclareBone("Unused", {}).DeclareBone("Upper", {0, 2, 0}).DeclareBone("Lower", {0, 1, 0}).Part(part::Glow);
    arm.Loft({Ring::Oval({0, 2, 0}, Vec2(0.1f)).On("Upper"), Ring::Oval({0, 1, 0}, Vec2(0.1f)).On("Upper", "Lower")});
    EXPECT_THROW(arm.Bone("Tail"), Error);

    MeshBuilder body;
    const MeshPtr mesh = body.DeclareBone("Hips", {}).Bone("Hips").Box({}, Vec3(1)).Append(*arm.Build()).Build();
    // Hips, Upper and Lower remain, without the bone that carries no vertex, so the appended
    // weights must point into the merged list.
    ASSERT_EQ(mesh->Bones.size(), 3u);
    for (const std::uint32_t index : mesh->Part(part::Glow)) {
        const SkinWeight& weight = mesh->Skin[index];
        // The ring at height 2 names one bone, which is expected in the second slot as well; the
        // ring at height 1 has Lower there.
        EXPECT_EQ(mesh->Bones[weight.Bones[1]].Name, mesh->Vertices[index].Position.y < 1.5f ? "Lower" : "Upper");
    }
    EXPECT_EQ(AddModel(Node::Create("Root"), "Body", mesh)->Materials.at(part::Glow), materials::Glow());
}

TEST_F(Kit, PaintedShapesCoverTheirArea) {
    const Color ink = palette::Red;
    const struct {
        const char* Name;
        float Area;
        std::function<void(Painter&)> Paint;
    } shapes[] = {
        {"rectangle over the edge", 210,
         [&](auto& p) {
             // The second pair is a size: x runs from -10 to 10.5, and the 10.5 inside the picture
             // times 20 gives 210.
             p.Rectangle({{-10, 5}, {20.5f, 20}}, ink);
         }},
        {"disc", Pi * 400, [&](auto& p) { p.Disc(p.Center(), 20, ink); }},
        {"ring", Pi * 175, [&](auto& p) { p.Ring(p.Center(), 20, 5, ink); }},
        {"arc", Pi * (72 + 4), [&](auto& p) { p.Arc(p.Center(), 20, 4, 90, 270, ink); }},
        {"line", 200 + Pi * 4,
         [&](auto& p) {
             // The length of 50 times the width of 4 gives 200, and the two round ends add a disc
             // of radius 2.
             p.Line({10, 10}, {40, 50}, 4, ink);
         }},
        {"concave polygon", 400,
         [&](auto& p) {
             p.Polygon({{10, 10}, {30, 30}, {50, 10}, {30, 50}}, ink);
         }},
        {"erased", 64 * 60,
         [&](auto& p) {
             p.Fill(ink).Rectangle({{0, 0}, {64, 4}}, Brush::Eraser());
         }},
    };
    for (const auto& shape : shapes) {
        Painter painter("Shape", 64, 64);
        shape.Paint(painter);
        float area = 0;
        for (const std::uint32_t pixel : painter.Picture().Pixels) {
            const Color color = Color::Unpack(pixel);
            // A partly covered pixel counts by its alpha, so soft edges still add up to the true
            // area.
            area += color.A;
            if (color.A > 0) {
                ASSERT_EQ(color.WithAlpha(1).Packed(), ink.Packed()) << shape.Name << " has a fringe";
            }
        }
        EXPECT_NEAR(area, shape.Area, shape.Area * 0.02f) << shape.Name;
    }
}

}  // namespace
