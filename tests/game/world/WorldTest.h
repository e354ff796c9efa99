/*
 * Builds a small scene of managers under one node for tests of the game's rules, loads it and
 * gives it two frames before a test goes on. What a test needs beyond that set comes in through
 * the builder, and templates of a single component give it parts to fill fields with.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "game/core/PoolManager.h"
#include "game/frontend/InGameLogManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/sound/PointSoundManager.h"
#include "support/EngineTest.h"

/// A bare scene, without a hero, with the services that missions and the shop lean on.
class WorldTest : public EngineTest {
public:
    /// Loads the scene afresh. The builder adds to the node that holds the managers.
    void LoadWorld(engine::NodeBuilder addRest) {
        using namespace engine;
        Scenes::Register("ShopRoom", [] {});
        // The builder is captured by value, since it runs when the scene loads and not here.
        Scenes::Register("World", [addRest] {
            Node::Create("Values")->Add<game::PlayerInfoManager>();
            const Ref<Node> root = Node::Create("Managers");
            root->Add<game::PoolManager>();
            root->Add<game::LevelManager>();
            root->Add<game::InGameLogManager>()->SetEnabled(false);
            root->Add<game::GameEventManager>()->SerializedQwests = "[]";
            const auto sounds = root->Add<game::PointSoundManager>();
            sounds->pointSound = Template("Speaker", [](Ref<Node> node) { node->Add<AudioSource>(); });
            sounds->AudioClips = {{.name = "QwestFailed"}};
            addRest(root);
        });
        Scenes::Load("World");
        RunFrames(2);
    }

    static engine::Ref<game::GameEventManager> Hub() { return game::GameEventManager::Instance(); }

    // Hands back the component on the template, not its node, so the result can go straight into a
    // typed field.
    template <class T>
    static engine::Ref<T> TemplateWith(const std::string& name) {
        return engine::Template(name, [](engine::Ref<engine::Node> node) { node->Add<T>(); })->template Get<T>();
    }
};
