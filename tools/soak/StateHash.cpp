#include "StateHash.h"

#include <bit>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scenes.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/PlayerInfoManager.h"

using namespace engine;

namespace soak {

namespace {

/// FNV-1a over the bytes that it is fed, so that the order of the parts counts.
class Digest {
public:
    void Add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) Byte(std::uint8_t(value >> (8 * byte)));
    }
    void Add(float value) { Add(std::uint64_t(std::bit_cast<std::uint32_t>(value))); }
    void Add(Vec3 v) {
        for (int i = 0; i < 3; ++i) Add(v[i]);
    }
    void Add(Quat q) {
        for (int i = 0; i < 4; ++i) Add(q[i]);
    }
    void Add(std::string_view text) {
        Add(std::uint64_t(text.size()));
        for (const char c : text) Byte(std::uint8_t(c));
    }
    void AddPose(const Ref<Node>& node) {
        Add(node->Position());
        Add(node->Rotation());
    }
    /// The node and all below it, depth first.
    void AddPoses(const Ref<Node>& node) {
        AddPose(node);
        for (int i = 0; i < node->ChildCount(); ++i) AddPoses(node->Child(i));
    }

    std::uint64_t Value() const { return hash; }

private:
    void Byte(std::uint8_t byte) { hash = (hash ^ byte) * 0x100000001B3u; }

    std::uint64_t hash = 0xCBF29CE484222325u;
};

}  // namespace

std::uint64_t HashOfTheState() {
    Digest digest;
    digest.Add(Scenes::CurrentName());
    digest.Add(std::uint64_t(Scenes::ObjectCount()));

    const auto bodies = Scenes::FindAll<RigidBody>();
    digest.Add(std::uint64_t(bodies.size()));
    for (const Ref<RigidBody>& body : bodies) digest.AddPose(body->GetNode());

    // The animator's node is the character's root, so its subtree holds the bones and whatever they carry.
    const auto animators = Scenes::FindAll<Animator>();
    digest.Add(std::uint64_t(animators.size()));
    for (const Ref<Animator>& animator : animators) digest.AddPoses(animator->GetNode());

    const auto targets = Scenes::FindAll<game::HitEntity>();
    digest.Add(std::uint64_t(targets.size()));
    for (const Ref<game::HitEntity>& target : targets) digest.Add(target->Health.Current);

    if (const auto manager = SceneInstance<game::PlayerManager>::Get(); manager && manager->Player) {
        digest.AddPose(manager->Player->GetNode());
        digest.Add(manager->Player->Health.Current);
    }
    if (game::PlayerInfoManager::Instance()) digest.Add(std::uint64_t(game::PlayerInfoManager::Money()));

    // Quests, purchases, experience and the like all end up in the store, which keeps its keys in order.
    const Preferences& store = Preferences::Main();
    for (const std::string& key : store.Keys()) {
        digest.Add(key);
        digest.Add(store.GetText(key, "\x01"));
        digest.Add(std::uint64_t(std::uint32_t(store.GetInt(key))));
    }
    return digest.Value();
}

}  // namespace soak
