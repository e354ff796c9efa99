#pragma once

#include <functional>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace content {

class MeshBuilder;

/// Shared by all that takes its colours from its vertices, so that it is drawn in few calls. To change one for a
/// single model, use `Renderer::OwnMaterial`.
namespace materials {
engine::MaterialPtr Matte();
engine::MaterialPtr Glossy();       ///< Paint, glass and metal.
engine::MaterialPtr Glow();         ///< Unlit: lamps, screens and signs.
engine::MaterialPtr Translucent();  ///< Glossy, and blended by the alpha of its vertices.
engine::MaterialPtr Additive();     ///< Unlit and two-sided, brightening what is behind: fire, beams and halos.
}  // namespace materials

/// The parts of a mesh that `AddModel` gives the shared materials: `builder.Part(part::Glossy)`.
namespace part {
enum : int { Matte, Glossy, Glow, Translucent, Additive };
}

/// The shared materials, in the order of `part`.
std::vector<engine::MaterialPtr> SharedMaterials();

/// A new child that shows the mesh: in the given material, or else with the shared material of each `part`.
engine::Ref<engine::MeshRenderer> AddModel(engine::Ref<engine::Node> parent, std::string name, engine::MeshPtr mesh,
                                           engine::MaterialPtr material = {});

/// The mesh of this name, built on first use. Copies of one mesh are drawn together.
engine::MeshPtr SharedMesh(const std::string& name, const std::function<engine::MeshPtr()>& build);
/// The same for a mesh that one builder of that name shapes.
engine::MeshPtr Modelled(const std::string& name, const std::function<void(MeshBuilder&)>& shape);

}  // namespace content
