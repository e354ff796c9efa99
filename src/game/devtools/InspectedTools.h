#pragma once

#include <vector>

#include "game/devtools/Inspector.h"

namespace game {

class HitEntity;

class TestItemSystem : public InspectedTool {
public:
    /// Logs the catalogue.
    void ListItems() const;
    void ClearItems() const;

private:
    void ShowRows() override;
};

/// Harms or knocks down one entity.
class TestsHelper : public InspectedTool {
public:
    engine::Ref<HitEntity> Entity;
    float dmg = 100;
    bool CanWakeUp = true;

    void SetDamage() const;
    void ChangeOnRagdoll() const;
    /// Lets offers of help follow one another at once.
    void ResetHelpTimer() const;

private:
    void ShowRows() override;
};

class PlayerSwitchTest : public InspectedTool {
public:
    engine::Ref<engine::Node> NewPlayerPref;

    void SwitchPlayer() const;
    void ResetPlayer() const;

private:
    void ShowRows() override;
};

/// Previews a template at several places.
class PrefabsSetuper : public InspectedTool {
public:
    engine::Ref<engine::Node> Prefab;
    std::vector<engine::Ref<engine::Node>> Holders;  ///< One with an `ObjectRespawner` shows that one's object.

    void PlaceCopies();
    void DeleteCopies();

private:
    void ShowRows() override;

    std::vector<engine::Ref<engine::Node>> copies;
};

/// Copies the pose of one node, or of a tree, onto another.
class TransformTweaker : public InspectedTool {
public:
    engine::Ref<engine::Node> TargetTransform;  ///< The source.
    engine::Ref<engine::Node> ChangeableTransform;
    bool CopiesPosition = true;
    bool CopiesRotation = true;
    bool CopiesScale = false;
    bool Local = true;
    int howDeep = 0;  ///< Levels of children, matched by name.

    void Tweak() const;

private:
    void ShowRows() override;
    void Copy(const engine::Node& from, engine::Node& to, int levelsLeft) const;
};

}  // namespace game
