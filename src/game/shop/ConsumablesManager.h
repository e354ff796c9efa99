#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

class GameItemAmmo;
class GameItemConsumable;
class JointAmmoContainer;
enum class AmmoTypes;
enum class ConsumablesTypes;

/// The live count of one kind of consumable. Its stored value is the item's amount in the money table.
class JointConsumableContainer : public engine::Component {
public:
    engine::Ref<game::GameItemConsumable> GameItemConsumable;

    virtual int GetConsumableCount() const { return consumablesCount; }
    int ConsumablesCount() const { return GetConsumableCount(); }
    void SetConsumablesCount(int count) { consumablesCount = count; }
    void SaveConsumable() const;
    void UpdateConsumable();

private:
    int consumablesCount = 0;
};

/// Holds a container for each type of ammunition and kind of consumable. Those placed below it load their stored
/// counts; one that has to be made starts with a free stack.
class ConsumablesManager : public engine::Component {
public:
    /// Empty when the scene has none.
    static engine::Ref<ConsumablesManager> Instance();

    void Init();
    /// Empty when there is none.
    engine::Ref<JointAmmoContainer> GetContainer(AmmoTypes type);
    engine::Ref<JointConsumableContainer> GetContainer(ConsumablesTypes type);
    void CreateContainer(engine::Ref<GameItemAmmo> item);
    void CreateContainer(engine::Ref<GameItemConsumable> item);
    /// Adds a stack to the item's container, or makes that.
    void AddContainer(engine::Ref<GameItemAmmo> item);
    /// Adds a stack, without storing the count.
    void AddAmmo(AmmoTypes type);
    /// These reload a count from the ownership table.
    void UpdateAmmo(AmmoTypes type);
    void UpdateConsumable(ConsumablesTypes type);

private:
    std::vector<engine::Ref<JointAmmoContainer>> ammoContainers;
    std::vector<engine::Ref<JointConsumableContainer>> consumablesContainers;
    bool inited = false;
};

}  // namespace game
