/*
 * Models characters as skinned meshes out of simple solids, from the colours and choices in an
 * Outfit. The public functions pick a name and a range of body slots and pass them to Sewn, which
 * prepares a MeshBuilder with the rest skeleton and lets a Tailor add the slots one after another.
 * The builder keeps its current bone, paint and part between calls, so the order of calls within a
 * Tailor method matters. Limbs are modelled once, on the right, and mirrored. Robots take a path
 * of their own through AddPlating, and a rough mode drops small details for distant figures.
 */
#include "content/characters/Outfit.h"

#include "content/characters/Rig.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"

using namespace engine;
using namespace game;

namespace content {

using namespace palette;

namespace {

// Heights in the rest pose.
constexpr float ShoulderY = 1.49f;
// Derived from the rig's bone lengths, so that the seams of the sleeves stay on the joints when
// the rig changes.
constexpr float ElbowY = ShoulderY - rig::UpperArm;
constexpr float WristY = ElbowY - rig::Forearm;
constexpr float KneeY = 0.5f;
// The front of the head's widest rings: centre 0.01 plus half of their 0.224 depth.
constexpr float FaceZ = 0.122f;

/// Models the parts of one outfit.
class Tailor {
public:
    // Keeps references to both arguments, so they must outlive the tailor. The outfit member is
    // declared before girth, which is computed from it: a Bulk of 1 gives 1 for a man and 0.87 for
    // a woman.
    Tailor(const Outfit& outfit, MeshBuilder& builder)
        : o(outfit), m(builder), girth(o.Bulk * (o.Female ? 0.87f : 1)) {}

    // Starts each slot on the matte part, because plates and lamps leave the builder on another
    // one. A slot may add nothing, as Vest does without a vest. The pelvis is centred, so it is
    // built once and not through Both.
    void Add(SkinSlot slot) {
        m.Part(part::Matte);
        if (o.Robot) return AddPlating(slot);
        switch (slot) {
            case SkinSlot::Head: return Head();
            case SkinSlot::Face: return Face();
            case SkinSlot::Hair: return Hair();
            case SkinSlot::Body: return Torso();
            case SkinSlot::ExternalBody: return Vest();
            case SkinSlot::Arms: return Both(&Tailor::UpperArm);
            case SkinSlot::Forearms: return Both(&Tailor::Forearm);
            case SkinSlot::Hands: return Both(&Tailor::Hand);
            case SkinSlot::Thighs: Pelvis(); return Both(&Tailor::Thigh);
            case SkinSlot::Shins: return Both(&Tailor::Shin);
            case SkinSlot::Foots: return Both(&Tailor::Foot);
            default: return;
        }
    }

private:
    // Runs a limb method within the builder's mirroring. Such a method uses positive x and must
    // name its bones through Own.
    void Both(void (Tailor::*limb)()) {
        m.BothSides([&] { (this->*limb)(); });
    }
    // The suffix depends on the side being built at that moment, so it has to be asked for inside
    // the callback of BothSides.
    std::string Own(const char* bone) const { return std::string(bone) + (m.IsMirrored() ? ".L" : ".R"); }

    Ring Trunk(float y, float width, float depth, float z = 0) const {
        // Bulk goes more into depth than into width: a girth of 1.21 makes the trunk 1.1 times as
        // wide but 1.21 times as deep.
        return Ring::Chamfered({0, y, z}, Vec2(width * std::sqrt(girth), depth * girth), depth * 0.3f);
    }
    Ring ArmRing(float y, float radius) const { return Ring::Oval({rig::Shoulder.x, y, 0}, Vec2(radius * girth)); }
    Ring LegRing(float y, float radius, float z = 0) const {
        // Uses Bulk instead of girth, so the female factor slims the trunk and arms but not the
        // legs.
        return Ring::Oval({rig::HipJoint.x, y, z}, Vec2(radius, radius * 1.08f) * std::sqrt(o.Bulk));
    }
    float Waist() const { return o.Female ? 0.27f : 0.31f; }

    void Head() {
        // The neck reaches from inside the torso, which ends at 1.565, to inside the head, which
        // begins at 1.595, so both ends are hidden. It follows girth while the head keeps its
        // size.
        m.Bone("head").Paint(o.Skin).Cylinder({0, 1.52f, -0.005f}, {0, 1.64f, 0}, 0.054f * girth, 8);
        const auto ring = [](float y, Vec2 size, float z) { return Ring::Chamfered({0, y, z}, size, size.x * 0.27f); };
        m.Loft({ring(1.595f, {0.11f, 0.12f}, 0.045f), ring(1.645f, {0.18f, 0.2f}, 0.018f),
                ring(1.7f, {0.2f, 0.224f}, 0.01f), ring(1.79f, {0.2f, 0.224f}, 0.01f),
                ring(1.835f, {0.14f, 0.16f}, 0.005f)});
        if (!m.IsRough()) m.BothSides([&] { m.Box({0.103f, 1.71f, 0}, {0.018f, 0.05f, 0.032f}); });
    }

    void Face() {
        if (m.IsRough()) return RoughFace();
        m.Bone("head")
            .Paint(o.Skin.Shaded(0.93f))
            .TaperedBox({0, 1.678f, FaceZ + 0.006f}, {0.034f, 0.036f}, {0.016f, 0.008f}, 0.05f, {0, -0.008f});
        Beard();
        // A beard's front lies at 0.1275, so the mouth moves forward to end at 0.131. Without one
        // it ends at 0.123, a millimetre proud of the face.
        m.Paint(o.Female ? Crimson : o.Skin.Shaded(0.62f))
            .Box({0, 1.652f, FaceZ + (o.Beard ? 0.006f : -0.002f)}, {0.056f, 0.011f, 0.006f});
        Mask();
        m.BothSides([&] {
            if (o.Eyes == Eyewear::Shades) {
                m.Paint(Black).Box({0.042f, 1.733f, FaceZ + 0.004f}, {0.078f, 0.04f, 0.014f});
                return;
            }
            // The layers are stacked by depth: the mask ends at 0.125, the white of the eye at
            // 0.127 and the pupil at 0.129, so the eyes show through a mask. Brows would poke out
            // of it at 0.126 and are drawn for bare eyes only.
            m.Paint(White).Box({0.04f, 1.733f, FaceZ + 0.002f}, {0.038f, 0.022f, 0.006f});
            m.Paint(Black).Box({0.037f, 1.733f, FaceZ + 0.004f}, {0.017f, 0.022f, 0.006f});
            if (o.Eyes == Eyewear::None) m.Paint(o.Hair).Box({0.041f, 1.76f, FaceZ + 0.001f}, {0.046f, 0.01f, 0.006f});
        });
    }

    void Beard() {
        if (o.Beard) m.Paint(o.Hair).BevelBox({0, 1.625f, 0.065f}, {0.16f, 0.085f, 0.125f}, 0.028f);
    }

    void Mask() {
        if (o.Eyes != Eyewear::Mask) return;
        // A closed band around the whole head, 3 mm outside it on each side, in the colour of the
        // trousers.
        m.Paint(o.Bottom).Loft({Ring::Chamfered({0, 1.706f, 0.01f}, {0.206f, 0.23f}, 0.055f),
                                Ring::Chamfered({0, 1.766f, 0.01f}, {0.206f, 0.23f}, 0.055f)});
    }

    /// From afar only what colours the face as a whole: nose, mouth and eyes are below a pixel.
    void RoughFace() {
        m.Bone("head");
        Beard();
        Mask();
        // One box across both eyes, where the detailed face has a mirrored pair.
        if (o.Eyes == Eyewear::Shades) m.Paint(Black).Box({0, 1.733f, FaceZ + 0.004f}, {0.16f, 0.04f, 0.014f});
    }

    // A cap with straight sides that narrows over its last 4 cm, so top must lie more than that
    // above from. Grow is added to the full width and depth: 0.01 moves each side out by 5 mm,
    // which puts a hat outside the hair.
    void Crown(Color color, float from, float top, float grow = 0) {
        const Vec2 size = Vec2(0.216f, 0.24f) + grow;
        m.Paint(color).Loft({Ring::Chamfered({0, from, 0.006f}, size, 0.058f),
                             Ring::Chamfered({0, top - 0.04f, 0.006f}, size, 0.058f),
                             Ring::Chamfered({0, top, 0}, size * 0.68f, 0.04f)});
    }

    void Hair() {
        m.Bone("head").Paint(o.Hair);
        if (o.Style == HairStyle::Mohawk) {
            m.Extrude({{-0.14f, 1.74f}, {0.11f, 1.8f}, {0.12f, 1.9f}, {0, 1.94f}, {-0.14f, 1.88f}}, Along::X, -0.02f,
                      0.02f);
        } else if (o.Style != HairStyle::Bald) {
            Crown(o.Hair, 1.782f, 1.858f);
            // The block at the back hangs from 1.8 down to the nape: long hair gives it a height
            // of 0.27, other styles 0.135. Quiff and Bun then come on top of this.
            const float nape = o.Style == HairStyle::Long ? 1.53f : 1.665f;
            m.BevelBox({0, (1.8f + nape) / 2, -0.066f}, {0.212f, 1.8f - nape, 0.105f}, 0.03f);
        }
        if (o.Style == HairStyle::Quiff) m.BevelBox({0.012f, 1.845f, 0.085f}, {0.15f, 0.07f, 0.11f}, 0.026f);
        if (o.Style == HairStyle::Bun) m.Sphere({0, 1.83f, -0.13f}, 0.062f, 6);
        // Hats belong to the hair slot and are added for any style, bald included.
        Hat();
    }

    void Hat() {
        switch (o.Hat) {
            case Headgear::None: return;
            case Headgear::Bandana: return Crown(o.HatColor, 1.772f, 1.866f, 0.008f);
            case Headgear::Helmet: return Crown(o.HatColor, 1.762f, 1.89f, 0.045f);
            case Headgear::Brimmed:
                Crown(o.HatColor, 1.79f, 1.92f, 0.008f);
                // The brim has no paint call because Crown has just set the hat's colour.
                m.Cylinder({0, 1.79f, 0.006f}, {0, 1.803f, 0.006f}, 0.2f);
                return;
            case Headgear::PeakedCap:
                // Adds the wide top and the badge, then falls through to take the crown and visor
                // from the plain cap.
                m.Paint(o.HatColor).Cone({0, 1.835f, 0.01f}, {0, 1.885f, 0.015f}, 0.12f, 0.148f, 8);
                if (!m.IsRough()) m.Paint(Gold).Box({0, 1.84f, 0.132f}, {0.035f, 0.04f, 0.012f});
                [[fallthrough]];
            case Headgear::Cap:
                Crown(o.HatColor, 1.778f, 1.872f, 0.01f);
                m.Paint(o.HatColor.Shaded(0.7f)).Box({0, 1.785f, 0.16f}, {0.15f, 0.014f, 0.1f});
        }
    }

    void Torso() {
        // Each ring follows its own bone, so the cloth between two rings stretches when the spine
        // bends.
        m.Paint(o.Top).Loft({Trunk(1.04f, Waist(), 0.205f).On("hips"), Trunk(1.17f, Waist(), 0.2f).On("spine"),
                             Trunk(1.33f, 0.385f, o.Female ? 0.29f : 0.245f, 0.012f).On("chest"),
                             Trunk(1.49f, 0.43f, 0.22f).On("chest"), Trunk(1.565f, 0.2f, 0.15f, -0.005f).On("chest")});
        if (!o.Emblem) return;
        // A headland over a wave.
        const float front = 0.135f * girth + (o.Vest ? 0.018f : 0);
        // The emblem starts 5 cm behind the chest's surface, which leaves no gap on the curved
        // front, and ends 4 mm ahead of it. 0.135 is about where the chest ring ends at a girth of
        // 1; a vest moves that out by 0.018. For a girth of 1.1 without a vest, front is 0.1485.
        m.Bone("chest").Paint(o.Trim).Extrude(
            {{-0.085f, 1.375f}, {-0.04f, 1.375f}, {0, 1.425f}, {0.04f, 1.375f}, {0.085f, 1.375f}, {0, 1.48f}}, Along::Z,
            front - 0.05f, front + 0.004f);
        m.Paint(White).Box({0, 1.345f, front - 0.016f}, {0.15f, 0.024f, 0.04f});
    }

    void Vest() {
        if (!o.Vest) return;
        // Follows the torso's rings a little further out, so that the shirt below doesn't show
        // through. The wedge after it has the shirt's colour and forms the open neck.
        m.Paint(*o.Vest).Loft({Trunk(1.07f, Waist() + 0.03f, 0.235f).On("hips", "spine"),
                               Trunk(1.17f, Waist() + 0.035f, 0.235f).On("spine"),
                               Trunk(1.33f, 0.41f, o.Female ? 0.32f : 0.28f, 0.012f).On("chest"),
                               Trunk(1.5f, 0.4f, 0.25f).On("chest"), Trunk(1.56f, 0.24f, 0.18f).On("chest")});
        m.Bone("chest").Paint(o.Top).TaperedBox({0, 1.33f, 0.135f * girth}, {0.02f, 0.046f}, {0.11f, 0.046f}, 0.19f,
                                                {0, -0.026f});
    }

    void Pelvis() {
        m.Bone("hips").Paint(o.Bottom).Loft(
            {Trunk(0.87f, 0.27f, 0.17f), Trunk(0.95f, 0.37f, 0.23f, -0.005f), Trunk(1.04f, Waist() + 0.01f, 0.21f)});
        // The belt covers the seam at 1.04, where pelvis and torso meet.
        m.Paint(o.Trim).Loft({Trunk(1.015f, Waist() + 0.035f, 0.228f), Trunk(1.065f, Waist() + 0.02f, 0.222f)});
        if (!m.IsRough()) m.Paint(Gold).Box({0, 1.04f, 0.113f * girth}, {0.05f, 0.042f, 0.014f});
        // Bare legs get a flared skirt down to 0.68. It hangs on the hips bone alone and so
        // doesn't follow the thighs.
        if (o.Legs == Cut::Bare)
            m.Paint(o.Bottom).Loft({Trunk(0.68f, 0.5f, 0.44f), Trunk(1.01f, Waist() + 0.04f, 0.23f)});
    }

    void UpperArm() {
        const std::string bone = Own("upper_arm");
        m.Paint(o.Sleeves == Cut::Bare ? o.Skin : o.Top);
        // A short sleeve turns to skin from the third ring on, while a bare or long one keeps one
        // colour. The elbow ring has the same height, radius and pair of bones as the first ring
        // of Forearm, so the two pieces stay joined when the arm bends.
        m.Loft({ArmRing(ShoulderY + 0.06f, 0.035f).On(bone, "chest"), ArmRing(ShoulderY + 0.01f, 0.07f).On(bone),
                ArmRing(ShoulderY - 0.14f, 0.06f).On(bone).Painted(o.Sleeves == Cut::Long ? o.Top : o.Skin),
                ArmRing(ElbowY, 0.049f).On(bone, Own("forearm"))});
    }

    void Forearm() {
        const std::string bone = Own("forearm");
        const Color sleeve = o.Sleeves == Cut::Long ? o.Top : o.Skin;
        m.Paint(sleeve).Loft({ArmRing(ElbowY, 0.049f).On(Own("upper_arm"), bone),
                              ArmRing(ElbowY - 0.07f, 0.053f).On(bone), ArmRing(WristY, 0.035f).On(bone)});
    }

    void Hand() {
        const float x = rig::Shoulder.x;
        // The cuff belongs to the forearm bone and is wider than the forearm, 0.058 against 0.053,
        // so it encloses it. Without gloves the hand takes the skin colour.
        if (o.Gloves)
            m.Bone(Own("forearm"))
                .Paint(*o.Gloves)
                .Loft({ArmRing(WristY + 0.13f, 0.058f), ArmRing(WristY - 0.005f, 0.04f)});
        m.Bone(Own("hand"))
            .Paint(o.Gloves.value_or(o.Skin))
            .BevelBox({x, WristY - 0.052f, 0.002f}, Vec3(0.066f, 0.11f, 0.088f) * std::sqrt(girth), 0.017f);
        if (!m.IsRough())
            m.Beam({x - 0.012f, WristY - 0.02f, 0.035f}, {x - 0.026f, WristY - 0.075f, 0.05f}, {0.026f, 0.026f});
    }

    void Thigh() {
        const std::string bone = Own("thigh");
        m.Paint(o.Legs == Cut::Bare ? o.Skin : o.Bottom);
        // Built like the sleeve: short legs turn to skin from the third ring on, and the knee ring
        // matches the first one of Shin.
        m.Loft({LegRing(0.96f, 0.08f).On(bone, "hips"), LegRing(0.83f, 0.092f).On(bone),
                LegRing(0.62f, 0.075f).On(bone).Painted(o.Legs == Cut::Long ? o.Bottom : o.Skin),
                LegRing(KneeY, 0.063f).On(bone, Own("shin"))});
    }

    void Shin() {
        const std::string bone = Own("shin");
        m.Paint(o.Legs == Cut::Long ? o.Bottom : o.Skin)
            .Loft({LegRing(KneeY, 0.063f).On(Own("thigh"), bone), LegRing(0.37f, 0.066f, -0.008f).On(bone),
                   LegRing(0.09f, 0.044f).On(bone)});
    }

    void Foot() {
        const float x = rig::HipJoint.x;
        m.Paint(o.Shoes);
        // The shaft of a boot moves with the shin, so the bone is set to the foot only after it.
        if (o.Boots) m.Bone(Own("shin")).Loft({LegRing(0.36f, 0.074f, -0.006f), LegRing(0.08f, 0.052f)});
        m.Bone(Own("foot"));
        if (m.IsRough()) {
            // The box fills the same bounds as the detailed outline: 0.02 to 0.115 in height and
            // -0.065 to 0.19 in depth.
            m.Box({x, 0.0675f, 0.0625f}, {0.1f, 0.095f, 0.255f});
        } else {
            m.Extrude({{-0.065f, 0.02f}, {0.19f, 0.02f}, {0.18f, 0.055f}, {0.05f, 0.115f}, {-0.058f, 0.115f}}, Along::X,
                      x - 0.05f, x + 0.05f);
        }
        m.Paint(o.Shoes.Shaded(0.55f)).Box({x, 0.011f, 0.063f}, {0.106f, 0.022f, 0.265f});
    }

    void Plate(const std::string& bone, Color color, Vec3 center, Vec3 size) {
        m.Bone(bone).Part(part::Glossy).Paint(color).BevelBox(center, size, 0.018f);
    }
    // Sets no bone and so sticks to that of the plate before it. Keep each lamp right after the
    // plates of its body part.
    void Lamp(Vec3 center, Vec3 size) { m.Part(part::Glow).Paint(o.Trim).Box(center, size); }

    // A robot's parts sit in two slots: Arms holds all four limbs, legs included, and Body holds
    // the trunk and head. The other slots stay empty, so a mesh made for one of them alone is
    // null.
    void AddPlating(SkinSlot slot) {
        if (slot == SkinSlot::Arms) return Both(&Tailor::PlatedLimbs);
        if (slot != SkinSlot::Body) return;
        Plate("hips", Iron, {0, 0.98f, 0}, {0.32f, 0.17f, 0.22f});
        Plate("spine", Gunmetal, {0, 1.16f, 0}, {0.22f, 0.24f, 0.18f});
        Plate("chest", o.Top, {0, 1.41f, 0.01f}, {0.44f, 0.3f, 0.32f});
        Plate("chest", DarkGlass, {0, 1.48f, 0.16f}, {0.32f, 0.1f, 0.05f});
        Plate("chest", Chrome, {0, 1.33f, 0.165f}, {0.18f, 0.09f, 0.04f});
        m.BothSides([&] { Lamp({0.15f, 1.33f, 0.172f}, {0.07f, 0.05f, 0.01f}); });
        Plate("head", Steel, {0, 1.68f, 0.01f}, {0.19f, 0.2f, 0.2f});
        Plate("head", o.Top, {0, 1.78f, -0.01f}, {0.22f, 0.06f, 0.24f});
        Lamp({0, 1.71f, 0.11f}, {0.14f, 0.035f, 0.012f});
    }

    void PlatedLimbs() {
        const float arm = rig::Shoulder.x + 0.03f;
        const float leg = rig::HipJoint.x + 0.02f;
        Plate(Own("upper_arm"), o.Top, {arm + 0.02f, ShoulderY + 0.02f, 0}, {0.17f, 0.15f, 0.2f});
        Plate(Own("upper_arm"), Iron, {arm, ElbowY + 0.12f, 0}, {0.09f, 0.28f, 0.09f});
        // The wheels go back to matte rubber, as Plate has switched to the glossy part, and keep
        // the bone of the plate before them: the upper arm here, the shin further down.
        m.Part(part::Matte).Paint(Rubber).Cylinder({arm + 0.1f, ShoulderY, 0}, {arm + 0.16f, ShoulderY, 0}, 0.11f);
        Plate(Own("forearm"), o.Top, {arm, WristY + 0.12f, 0}, {0.135f, 0.24f, 0.145f});
        Plate(Own("hand"), Gunmetal, {arm - 0.01f, WristY - 0.055f, 0}, {0.1f, 0.12f, 0.12f});
        Plate(Own("thigh"), Steel, {leg, 0.72f, 0}, {0.135f, 0.42f, 0.15f});
        Plate(Own("shin"), o.Top, {leg, 0.3f, 0}, {0.18f, 0.42f, 0.2f});
        m.Part(part::Matte).Paint(Rubber).Cylinder({leg + 0.08f, 0.26f, -0.02f}, {leg + 0.14f, 0.26f, -0.02f}, 0.11f);
        Plate(Own("foot"), Gunmetal, {leg, 0.05f, 0.06f}, {0.19f, 0.1f, 0.33f});
    }

    const Outfit& o;
    MeshBuilder& m;
    float girth;
};

// Name is the key under which the mesh is shared, so it has to differ for each outfit, range and
// level of detail. Both ends of the range are included, and the loop counts through the enum's
// values in order. Rough mode and skeleton are set before the first slot, since the tailor asks
// for the one and names bones of the other. Returns null if no slot added anything.
MeshPtr Sewn(const Outfit& outfit, const std::string& name, SkinSlot first, SkinSlot last, bool rough = false) {
    return SharedMesh(name, [&]() -> MeshPtr {
        MeshBuilder builder(name);
        builder.Rough(rough);
        builder.DeclareSkeleton(Template("RestSkeleton", [](Ref<Node> root) { AddSkeleton(root); }));
        Tailor tailor(outfit, builder);
        for (int slot = static_cast<int>(first); slot <= static_cast<int>(last); ++slot) tailor.Add(SkinSlot(slot));
        return builder.IsEmpty() ? nullptr : builder.Build();
    });
}

}  // namespace

MeshPtr OutfitMesh(const Outfit& outfit) {
    return Sewn(outfit, "Outfit " + outfit.Name, SkinSlot::Head, SkinSlot::Hair);
}

MeshPtr FarOutfitMesh(const Outfit& outfit) {
    // The "Far" in the name keeps the rough mesh apart from the detailed one.
    return Sewn(outfit, "Far outfit " + outfit.Name, SkinSlot::Head, SkinSlot::Hair, true);
}

MeshPtr SlotMesh(const Outfit& outfit, SkinSlot slot) {
    // The slot's number goes into the name, as in "Outfit Hero 3"; ranges get both ends, as in
    // "Outfit Hero 2-5".
    return Sewn(outfit, fmt::format("Outfit {} {}", outfit.Name, static_cast<int>(slot)), slot, slot);
}

MeshPtr SlotsMesh(const Outfit& outfit, SkinSlot first, SkinSlot last) {
    return Sewn(outfit, fmt::format("Outfit {} {}-{}", outfit.Name, static_cast<int>(first), static_cast<int>(last)),
                first, last);
}

const Outfit& HeroOutfit() {
    // Made on the first call and kept until the program ends, so the reference may be held. The
    // mask has no colour of its own and comes out navy, like Bottom.
    static const Outfit hero{.Name = "Hero",
                             .Bulk = 1.1f,
                             .Skin = TanSkin,
                             .Hair = BlackHair,
                             .Style = HairStyle::Quiff,
                             .Top = Teal,
                             .Bottom = Navy,
                             .Shoes = White,
                             .Boots = true,
                             .Trim = Amber,
                             .Emblem = true,
                             .Gloves = White,
                             .Eyes = Eyewear::Mask};
    return hero;
}

const Outfit& RobotOutfit() {
    // Top and Trim are the outfit colours that the plating reads; the metals are fixed there.
    static const Outfit robot{.Name = "Robot", .Top = Teal, .Trim = Electric, .Robot = true};
    return robot;
}

}  // namespace content
