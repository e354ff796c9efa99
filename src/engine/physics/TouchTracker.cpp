#include "engine/physics/TouchTracker.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Lifecycle.h"

namespace engine {
namespace {

using detail::Hook;

/// Metres of gap within which two colliders begin to touch, and within which they go on touching.
constexpr float TouchGap = 0.005f;
constexpr float PartingGap = 0.04f;

bool Wants(const Node& node, Hook one, Hook other) {
    return std::ranges::any_of(node.Components(),
                               [&](const Component* c) { return c->Overrides(one) || c->Overrides(other); });
}

Ref<Node> ReceiverOf(const ShapeProxy& shape) {
    return shape.Body ? shape.Body->Owner->GetNode() : shape.Owner->GetNode();
}

template <class Callback>
void Tell(Ref<Node> node, Hook hook, const Callback& callback) {
    // By index, as a callback may add or destroy components.
    for (std::size_t i = 0; node && node->ActiveInScene() && i < node->Components().size(); ++i) {
        Component& component = *node->Components()[i];
        if (component.Overrides(hook)) Notify(component, [&] { callback(component); });
    }
}

Contact FromOtherSide(Contact contact, Ref<RigidBody> ownBody) {
    std::swap(contact.Own, contact.Other);
    contact.OtherBody = ownBody;
    contact.RelativeVelocity = -contact.RelativeVelocity;
    contact.Impulse = -contact.Impulse;
    for (ContactPoint& point : contact.Points) point.Normal = -point.Normal;
    return contact;
}

/// Both sides hear of a contact even if the first switches itself off over it, as a bullet does.
void SendContact(PhysicsWorld& world, std::pair<int, int> pair, const Contact& contact, Hook hook,
                 void (Component::*callback)(const Contact&)) {
    const ShapeProxy* first = world.ShapeById(pair.first);
    const ShapeProxy* second = world.ShapeById(pair.second);
    if (!first || !second) return;
    const Ref<Node> secondReceiver = ReceiverOf(*second);
    const Ref<RigidBody> firstBody = first->Body ? first->Body->Owner : nullptr;
    Tell(ReceiverOf(*first), hook, [&](Component& component) { (component.*callback)(contact); });
    Tell(secondReceiver, hook, [&](Component& component) {
        if (contact.Own) (component.*callback)(FromOtherSide(contact, firstBody));
    });
}

void SendTrigger(PhysicsWorld& world, std::pair<int, int> pair, Hook hook, void (Component::*callback)(Ref<Collider>)) {
    const ShapeProxy* first = world.ShapeById(pair.first);
    const ShapeProxy* second = world.ShapeById(pair.second);
    if (!first || !second) return;
    const std::array<Ref<Collider>, 2> colliders{first->Owner, second->Owner};
    const std::array<Ref<Node>, 2> receivers{ReceiverOf(*first), ReceiverOf(*second)};
    for (std::size_t side = 0; side < 2; ++side) {
        if (!colliders[side]) continue;
        const Ref<Node> own = colliders[side]->GetNode();
        const auto call = [&](Component& component) {
            if (colliders[1 - side]) (component.*callback)(colliders[1 - side]);
        };
        Tell(own, hook, call);
        if (receivers[side] != own) Tell(receivers[side], hook, call);
    }
}

}  // namespace

void TouchTracker::Update(PhysicsWorld& world, btDispatcher& dispatcher) {
    ++steps;
    const std::vector<Pair> overlapsBefore = std::exchange(overlaps, {});
    CollectOverlaps(world);
    std::map<Pair, Contact> contactsBefore = std::exchange(contacts, CollectContacts(world, dispatcher));

    for (const Pair& pair : overlapsBefore) {
        if (!std::ranges::binary_search(overlaps, pair))
            SendTrigger(world, pair, Hook::Trigger, &Component::OnTriggerExit);
    }
    for (const Pair& pair : overlaps) {
        if (!std::ranges::binary_search(overlapsBefore, pair))
            SendTrigger(world, pair, Hook::Trigger, &Component::OnTriggerEnter);
        SendTrigger(world, pair, Hook::TriggerStay, &Component::OnTriggerStay);
    }
    for (auto& [pair, contact] : contactsBefore) {
        if (contacts.contains(pair)) continue;
        contact.Points.clear();
        contact.Impulse = {};
        SendContact(world, pair, contact, Hook::Contact, &Component::OnContactEnd);
    }
    for (const auto& [pair, contact] : contacts) {
        if (contactsBefore.contains(pair)) {
            SendContact(world, pair, contact, Hook::ContactStay, &Component::OnContactStay);
        } else {
            SendContact(world, pair, contact, Hook::Contact, &Component::OnContactBegin);
        }
    }
}

std::map<TouchTracker::Pair, Contact> TouchTracker::CollectContacts(PhysicsWorld& world,
                                                                    btDispatcher& dispatcher) const {
    const auto velocityOf = [](const ShapeProxy& shape) { return shape.Body ? shape.Body->Incoming : Vec3(0); };
    const auto listens = [](const ShapeProxy& shape) {
        return Wants(*ReceiverOf(shape), Hook::Contact, Hook::ContactStay);
    };
    std::map<Pair, Contact> found;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            const Pair pair = std::minmax(point.m_index0, point.m_index1);
            const ShapeProxy* own = world.ShapeById(pair.first);
            const ShapeProxy* other = world.ShapeById(pair.second);
            if (!own || !other || (!listens(*own) && !listens(*other))) break;
            if (point.getAppliedImpulse() <= 0 &&
                point.getDistance() > (contacts.contains(pair) ? PartingGap : TouchGap))
                continue;

            Contact& contact = found[pair];
            contact.Own = own->Owner;
            contact.Other = other->Owner;
            contact.OtherBody = other->Body ? other->Body->Owner : nullptr;
            contact.RelativeVelocity = velocityOf(*other) - velocityOf(*own);
            const Vec3 normal = FromBullet(point.m_normalWorldOnB) * (pair.first == point.m_index0 ? 1.0f : -1.0f);
            contact.Points.push_back({FromBullet(point.getPositionWorldOnB()), normal});
            contact.Impulse += normal * point.getAppliedImpulse();
        }
    }
    return found;
}

bool TouchTracker::Listens(ShapeProxy& shape) const {
    if (std::exchange(shape.ListensAsOf, steps) != steps) {
        shape.Listens = Wants(*shape.Owner->GetNode(), Hook::Trigger, Hook::TriggerStay) ||
                        Wants(*ReceiverOf(shape), Hook::Trigger, Hook::TriggerStay);
    }
    return shape.Listens;
}

void TouchTracker::CollectOverlaps(PhysicsWorld& world) {
    world.VisitTriggerPairs([&](ShapeProxy& shape, ShapeProxy& other) {
        if (!world.MayMeet(shape, other)) return;
        if (!Listens(shape) && !Listens(other)) return;
        if (Overlap(*shape.Geometry, shape.Pose, *other.Geometry, other.Pose))
            overlaps.push_back(std::minmax(shape.Id, other.Id));
    });
    std::ranges::sort(overlaps);
}

}  // namespace engine
