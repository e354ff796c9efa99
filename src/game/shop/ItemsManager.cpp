#include "game/shop/ItemsManager.h"

#include "engine/scene/Scenes.h"

using namespace engine;

namespace game {

Ref<ItemsManager> ItemsManager::Instance() { return SceneInstance<ItemsManager>::GetOrFind(); }

void ItemsManager::OnCreate() { SceneInstance<ItemsManager>::Set(this); }

void ItemsManager::Init() {
    if (std::exchange(inited, true)) return;
    SceneInstance<ItemsManager>::Set(this);
    AssembleGameitems();
}

const ItemsManager::ItemMap& ItemsManager::AssembleGameitems() {
    Items.clear();
    for (const Ref<GameItem>& item : GetNode()->GetAllInChildren<GameItem>()) {
        AddItem(item);
        item->Init();
    }
    return Items;
}

bool ItemsManager::AddItem(Ref<GameItem> item) {
    // A taken id is given up for the node's own, unless that is taken too.
    if (Items.Contains(item->ID) && Items.Contains(GenerateID(item))) return false;
    Items.Add(item->ID, item);
    return true;
}

int ItemsManager::GenerateID(Ref<GameItem> item) { return item->ID = item->GetNode()->InstanceId(); }

Ref<GameItem> ItemsManager::GetItem(int id) const {
    const auto* found = Items.Find(id);
    return found ? *found : nullptr;
}

Ref<GameItem> ItemsManager::Find(int id) {
    const auto catalogue = id != 0 ? Instance() : nullptr;
    return catalogue ? catalogue->GetItem(id) : nullptr;
}

}  // namespace game
