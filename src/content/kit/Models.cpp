/*
 * Holds the materials and named meshes that models share across the process, and puts meshes into
 * the scene with them. A mesh's part number is its index in the material list, which ties
 * `MeshBuilder::Part` to what `AddModel` assigns.
 */
#include "content/kit/Models.h"

#include "content/kit/MeshBuilder.h"
#include "engine/base/ProcessState.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace content {
namespace {

struct SharedAssets {
    // The order has to match the `part` constants, which index this list.
    std::vector<MaterialPtr> Materials{
        Share(Material{.Name = "Matte"}),
        Share(Material{.Name = "Glossy", .Gloss = 0.7f}),
        Share(Material{.Name = "Glow", .Lit = false}),
        Share(Material{.Name = "Translucent", .Gloss = 0.8f, .Blending = Blend::Alpha}),
        Share(Material{.Name = "Additive", .Blending = Blend::Additive, .Lit = false, .TwoSided = true}),
    };
    std::unordered_map<std::string, MeshPtr> Meshes;
};

SharedAssets& Shared() { return ProcessState<SharedAssets>(); }

}  // namespace

MaterialPtr materials::Matte() { return Shared().Materials[part::Matte]; }
MaterialPtr materials::Glossy() { return Shared().Materials[part::Glossy]; }
MaterialPtr materials::Glow() { return Shared().Materials[part::Glow]; }
MaterialPtr materials::Translucent() { return Shared().Materials[part::Translucent]; }
MaterialPtr materials::Additive() { return Shared().Materials[part::Additive]; }

std::vector<MaterialPtr> SharedMaterials() { return Shared().Materials; }

Ref<MeshRenderer> AddModel(Ref<Node> parent, std::string name, MeshPtr mesh, MaterialPtr material) {
    // Counted before the mesh is moved away below.
    const std::size_t parts = mesh ? mesh->PartCount() : 1;
    const auto renderer = parent->AddChild(std::move(name))->Add<MeshRenderer>(std::move(mesh));
    if (!material) renderer->Materials = SharedMaterials();
    // Cuts the shared list down to the parts in use, or gives each part the one material that was
    // passed.
    renderer->Materials.resize(parts, material);
    return renderer;
}

MeshPtr SharedMesh(const std::string& name, const std::function<MeshPtr()>& build) {
    // The name alone decides: a later call with another `build` gets the first mesh. The reference
    // stays valid even if `build` adds meshes of its own.
    MeshPtr& mesh = Shared().Meshes[name];
    if (!mesh) mesh = build();
    return mesh;
}

MeshPtr Modelled(const std::string& name, const std::function<void(MeshBuilder&)>& shape) {
    return SharedMesh(name, [&] {
        MeshBuilder mesh(name);
        shape(mesh);
        return mesh.Build();
    });
}

}  // namespace content
