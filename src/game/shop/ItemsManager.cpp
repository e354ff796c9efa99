/*
 * Builds the shop's catalogue from the item components below its node and finds items by id. Init
 * does this once; AssembleGameitems can be called again and starts from an empty map. AddItem
 * settles clashes between ids before an item is initialised, and the static Find reaches the
 * scene's catalogue for callers that hold only an id.
 */
#include "game/shop/ItemsManager.h"

#include "engine/render/Texture.h"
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
        // The item is added first because AddItem may change its id, and Init should run with the
        // final one.
        AddItem(item);
        item->Init();
    }
    return Items;
}

bool ItemsManager::AddItem(Ref<GameItem> item) {
    const std::string& name = item->ShopVariables.Name;
    if (Items.Contains(item->ID)) {
        if (ShowDebug) Log::Warning("{} - предмет с таким ID уже сеществует. Пытаюсь переполучить ID.", name);
        // GenerateID writes the new id into the item, so the Add below uses it. If that one is
        // taken too, the item stays out of the catalogue but keeps the new id.
        if (Items.Contains(GenerateID(item))) {
            if (ShowDebug) Log::Error("{} не добавлен. Предмет с таким ID уже сеществует.", name);
            return false;
        }
    }
    Items.Add(item->ID, item);
    if (ShowDebug) Log::Info("{} Added item name : {}", item->ID, item->GetNode()->Name());
    return true;
}

int ItemsManager::GenerateID(Ref<GameItem> item) { return item->ID = item->GetNode()->InstanceId(); }

Ref<GameItem> ItemsManager::GetItem(int id) const {
    if (ShowDebug) {
        for (const auto& [key, item] : Items) Log::Info("{} {} {}", key, item ? item->ShopVariables.Name : "", !item);
    }
    const auto* found = Items.Find(id);
    return found ? *found : nullptr;
}

Ref<GameItem> ItemsManager::Find(int id) {
    // Id 0 ends here without a search of the scene. A missing catalogue and an unknown id give the
    // same empty result.
    const auto catalogue = id != 0 ? Instance() : nullptr;
    return catalogue ? catalogue->GetItem(id) : nullptr;
}

void ItemsManager::FixLinks(std::span<const Ref<GameItem>> items, std::span<const SpritePtr> pictures) {
    constexpr std::string_view Marker = "PreviewImg";
    for (const SpritePtr& picture : pictures) {
        // Works on a copy, so the picture keeps its full name. "SwordPreviewImg" becomes "Sword"
        // and goes to each item with exactly that name; a name without the marker is compared as
        // it stands.
        std::string name = picture->Name;
        if (const auto at = name.find(Marker); at != std::string::npos) name.erase(at, Marker.size());
        for (const Ref<GameItem>& item : items) {
            if (item->ShopVariables.Name == name) item->ShopVariables.ItemIcon = picture;
        }
    }
}

}  // namespace game
