#pragma once

#include "content/characters/Graphs.h"
#include "content/characters/Outfit.h"
#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace content {

/// Robots are this much taller than people.
inline constexpr float RobotScale = 2;

// Each adds the child "Model", with the skeleton and its meshes, and gives it.

/// In one mesh.
engine::Ref<engine::Node> AddFigure(engine::Ref<engine::Node> root, const Outfit& outfit);
/// In a mesh for each slot, and caped: "Cape" is the cape's mesh and carries its `engine::Cape`. It fills in the root's
/// `StuffHelper`, which it adds if need be.
engine::Ref<engine::Node> AddHeroFigure(engine::Ref<engine::Node> root);
/// The same for the robot, which has no cape.
engine::Ref<engine::Node> AddRobotFigure(engine::Ref<engine::Node> root);

// Ragdoll templates: the root is the model, with an animator that has no graph.
engine::Ref<engine::Node> RagdollTemplate(const Outfit& outfit);
engine::Ref<engine::Node> HeroRagdollTemplate();
engine::Ref<engine::Node> RobotRagdollTemplate();
/// The `RagdollWakeUper` that stands any of them up again.
engine::Ref<engine::Node> WakeUpTemplate();

/// A template of a bare figure whose root is the model, such as a driver to be posed.
engine::Ref<engine::Node> FigureTemplate(const Outfit& outfit);

enum class SeatPose {
    Driving,  ///< Hands 0.38 m above and 0.4 m ahead of the hips, feet 0.25 m below and 0.8 m ahead.
    Slumped,  ///< The same, dead.
    Riding,   ///< Hands 0.15 m above and 0.65 m ahead, feet 0.55 m below.
};

/// A child with a posed skeleton and no mesh, whose hips are at the position. The head reaches 0.87 m above them.
engine::Ref<engine::Node> AddSeatedSkeleton(engine::Ref<engine::Node> parent, std::string name, engine::Vec3 hips,
                                            SeatPose pose);

}  // namespace content
