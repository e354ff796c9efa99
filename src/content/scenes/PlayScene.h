#pragma once

#include "engine/scene/Node.h"

namespace content {

/// A scene with the hero in it, while it is being put together. Each area adds its share with an `Add...` function, and
/// leaves here what later ones must wire to.
struct PlayScene {
    enum class Variant { City, Level, Arena, Training };

    Variant Kind = Variant::City;
    engine::Ref<engine::Node> Managers;  ///< Each manager gets a child of this.
    engine::Ref<engine::Node> World;     ///< The root of the place and what stands in it.
    engine::Vec3 HeroStart{};
    float HeroStartYaw = 0;
    engine::Ref<engine::Node> Hero;
    engine::Ref<engine::Node> Camera;  ///< It carries the camera and its director.
    engine::Ref<engine::Node> Canvas;  ///< "UI/Canvas": full-screen panels are its children.
    engine::Ref<engine::Node> Hud;     ///< "UI/Canvas/Game": what shows during play.

    /// A manager on a node of its own.
    template <class Manager>
    engine::Ref<Manager> AddManager(std::string name) const {
        return Managers->AddChild(std::move(name))->Add<Manager>();
    }
};

/// What the scene "Game" is built as. The button that starts play sets it, and it holds over reloads.
PlayScene::Variant& ChosenVariant();

/// Registers "Game" and "TrainingRoom".
void RegisterPlayScenes();

}  // namespace content
