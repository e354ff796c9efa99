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
    if (!node.MayOverride(one) && !node.MayOverride(other)) return false;
    return std::ranges::any_of(node.Components(),
                               [&](const Component* c) { return c->Overrides(one) || c->Overrides(other); });
}

Ref<Node> ReceiverOf(const ShapeProxy& shape) {
    return shape.Body ? shape.Body->Owner->GetNode() : shape.Owner->GetNode();
}

template <class Callback>
void Tell(Ref<Node> node, Hook hook, const Callback& callback) {
    // By index, as a callback may add or destroy components; and only after a callback may the node have gone.
    Node* live = node.Get();
    if (!live || !live->MayOverride(hook)) return;
    for (std::size_t i = 0; live && live->ActiveInScene() && i < live->Components().size(); ++i) {
        Component& component = *live->Components()[i];
        if (!component.Overrides(hook)) continue;
        Notify(component, [&] { callback(component); });
        live = node.Get();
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

/// Most triggers overlap what neither side listens to for as long as they overlap, so whether any of the nodes that
/// hear of the pair may override the hook is asked ahead of all else.
void SendTrigger(PhysicsWorld& world, std::pair<int, int> pair, Hook hook, void (Component::*callback)(Ref<Collider>)) {
    const ShapeProxy* first = world.ShapeById(pair.first);
    const ShapeProxy* second = world.ShapeById(pair.second);
    if (!first || !second) return;
    const std::array<Ref<Node>, 2> owns{first->Owner->GetNode(), second->Owner->GetNode()};
    const std::array<Ref<Node>, 2> receivers{ReceiverOf(*first), ReceiverOf(*second)};
    const auto mayHear = [hook](const Ref<Node>& node) {
        const Node* live = node.Get();
        return live && live->MayOverride(hook);
    };
    if (!mayHear(owns[0]) && !mayHear(receivers[0]) && !mayHear(owns[1]) && !mayHear(receivers[1])) return;
    const std::array<Ref<Collider>, 2> colliders{first->Owner, second->Owner};
    for (std::size_t side = 0; side < 2; ++side) {
        // A collider keeps its node for as long as it lives.
        if (!colliders[side]) continue;
        const auto call = [&](Component& component) {
            if (colliders[1 - side]) (component.*callback)(colliders[1 - side]);
        };
        Tell(owns[side], hook, call);
        if (receivers[side] != owns[side]) Tell(receivers[side], hook, call);
    }
}

/// Whether the other's bounds lie wholly inside the box and clear of its faces, which settles that the two meet without
/// a search. Large boxes that mark out an area hold most of what they meet so.
bool WithinBox(const ShapeProxy& box, const ShapeProxy& other) {
    constexpr float Clearance = 0.05f;  // Metres.
    if (box.Geometry->Made.Type != Shape::Kind::Box || other.Geometry->Made.Type == Shape::Kind::Triangles)
        return false;
    const Bounds& extent = other.Extent;
    // The corners lie furthest from the box's middle along each of its axes at the centre's distance plus the
    // bounds' reach along that axis, so that is all that needs to be inside.
    const Vec3 half = box.Geometry->Made.Size - Clearance;
    const btMatrix3x3& axes = box.Pose.getBasis();
    const btVector3 reach = ToBullet(extent.HalfSize());
    const Vec3 middle = glm::abs(FromBullet(box.Pose.invXform(ToBullet(extent.Center()))));
    for (int axis = 0; axis < 3; ++axis) {
        const btVector3 along = axes.getColumn(axis).absolute();
        if (middle[axis] + along.dot(reach) > half[axis]) return false;
    }
    return true;
}

}  // namespace

void TouchTracker::Update(PhysicsWorld& world, btDispatcher& dispatcher) {
    ++steps;
    std::swap(overlaps, overlapsBefore);
    overlaps.clear();
    std::swap(tested, testedBefore);
    tested.clear();
    CollectOverlaps(world);
    std::swap(contacts, contactsBefore);
    CollectContacts(world, dispatcher);

    // Each list is sorted by pair, so whether a pair was there before, or is still there, is found by walking the
    // other list alongside.
    const auto walker = [](const auto& list, auto idsOf) {
        return [&list, idsOf, at = std::size_t(0)](Pair pair) mutable {
            while (at < list.size() && idsOf(list[at]) < pair) ++at;
            return at < list.size() && idsOf(list[at]) == pair;
        };
    };
    const auto pairOf = [](const Pair& pair) { return pair; };
    const auto idsOf = [](const Touch& touch) { return touch.Ids; };
    auto stillOverlaps = walker(overlaps, pairOf);
    for (const Pair& pair : overlapsBefore) {
        if (!stillOverlaps(pair)) SendTrigger(world, pair, Hook::Trigger, &Component::OnTriggerExit);
    }
    auto overlappedBefore = walker(overlapsBefore, pairOf);
    for (const Pair& pair : overlaps) {
        if (!overlappedBefore(pair)) SendTrigger(world, pair, Hook::Trigger, &Component::OnTriggerEnter);
        SendTrigger(world, pair, Hook::TriggerStay, &Component::OnTriggerStay);
    }
    auto stillTouches = walker(contacts, idsOf);
    for (auto& [pair, contact] : contactsBefore) {
        if (stillTouches(pair)) continue;
        contact.Points.clear();
        contact.Impulse = {};
        SendContact(world, pair, contact, Hook::Contact, &Component::OnContactEnd);
    }
    auto touchedBefore = walker(contactsBefore, idsOf);
    for (const auto& [pair, contact] : contacts) {
        if (touchedBefore(pair)) {
            SendContact(world, pair, contact, Hook::ContactStay, &Component::OnContactStay);
        } else {
            SendContact(world, pair, contact, Hook::Contact, &Component::OnContactBegin);
        }
    }
}

const TouchTracker::Touch* TouchTracker::Find(const std::vector<Touch>& touches, Pair ids) {
    const auto found = std::ranges::lower_bound(touches, ids, {}, &Touch::Ids);
    return found != touches.end() && found->Ids == ids ? &*found : nullptr;
}

void TouchTracker::GatherPoints(PhysicsWorld& world, btDispatcher& dispatcher) {
    found.clear();
    // The points of one pair mostly follow each other, so the last pair's colliders are kept at hand.
    Pair last{0, 0};
    ShapeProxy* own = nullptr;
    ShapeProxy* other = nullptr;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            const Pair pair = std::minmax(point.m_index0, point.m_index1);
            if (std::exchange(last, pair) != pair) {
                own = world.ShapeById(pair.first);
                other = world.ShapeById(pair.second);
            }
            if (!own || !other || (!HearsContacts(*own) && !HearsContacts(*other))) break;
            if (point.getAppliedImpulse() <= 0 &&
                point.getDistance() > (Find(contactsBefore, pair) ? PartingGap : TouchGap))
                continue;
            found.push_back({pair, int(found.size()), &point, own, other});
        }
    }
    // By pair, each pair's points in the order they were found.
    std::ranges::sort(
        found, [](const Found& a, const Found& b) { return a.Ids != b.Ids ? a.Ids < b.Ids : a.Order < b.Order; });
}

void TouchTracker::CollectContacts(PhysicsWorld& world, btDispatcher& dispatcher) {
    const auto velocityOf = [](const ShapeProxy& shape) { return shape.Body ? shape.Body->Incoming : Vec3(0); };
    GatherPoints(world, dispatcher);
    // The contacts of two steps ago are written over, so that their lists of points keep their memory.
    std::size_t count = 0;
    for (std::size_t first = 0; first < found.size();) {
        const Found& one = found[first];
        if (count == contacts.size()) contacts.emplace_back();
        auto& [ids, contact] = contacts[count++];
        ids = one.Ids;
        contact.Own = one.Own->Owner;
        contact.Other = one.Other->Owner;
        contact.OtherBody = one.Other->Body ? one.Other->Body->Owner : nullptr;
        contact.RelativeVelocity = velocityOf(*one.Other) - velocityOf(*one.Own);
        contact.Points.clear();
        contact.Impulse = {};
        std::size_t next = first;
        for (; next < found.size() && found[next].Ids == ids; ++next) {
            const btManifoldPoint& point = *found[next].Point;
            const Vec3 normal = FromBullet(point.m_normalWorldOnB) * (ids.first == point.m_index0 ? 1.0f : -1.0f);
            contact.Points.push_back({FromBullet(point.getPositionWorldOnB()), normal});
            contact.Impulse += normal * point.getAppliedImpulse();
        }
        first = next;
    }
    contacts.resize(count);
}

bool TouchTracker::AskHearsContacts(ShapeProxy& shape) const {
    shape.HearsContactsAsOf = steps;
    shape.HearsContacts = Wants(*ReceiverOf(shape), Hook::Contact, Hook::ContactStay);
    return shape.HearsContacts;
}

bool TouchTracker::AskListens(ShapeProxy& shape) const {
    shape.ListensAsOf = steps;
    shape.Listens = Wants(*shape.Owner->GetNode(), Hook::Trigger, Hook::TriggerStay) ||
                    Wants(*ReceiverOf(shape), Hook::Trigger, Hook::TriggerStay);
    return shape.Listens;
}

void TouchTracker::CollectOverlaps(PhysicsWorld& world) {
    world.VisitTriggerPairs([&](ShapeProxy& shape, ShapeProxy& other) {
        if (!world.MayMeet(shape, other)) return;
        if (!Listens(shape) && !Listens(other)) return;
        if (Overlaps(shape, other)) overlaps.push_back(std::minmax(shape.Id, other.Id));
    });
    std::ranges::sort(overlaps);
    std::ranges::sort(tested, {}, &Tested::Ids);
}

bool TouchTracker::Overlaps(const ShapeProxy& shape, const ShapeProxy& other) {
    // Most pairs stay as they were from one step to the next, and what stood still the answer holds for.
    const Pair ids{shape.Id, other.Id};
    const auto before = std::ranges::lower_bound(testedBefore, ids, {}, &Tested::Ids);
    bool overlap = false;
    if (before != testedBefore.end() && before->Ids == ids && before->Placed == Pair{shape.Placed, other.Placed}) {
        overlap = before->Overlap;
    } else {
        overlap = WithinBox(shape, other) || WithinBox(other, shape) ||
                  Overlap(*shape.Geometry, shape.Pose, *other.Geometry, other.Pose);
    }
    tested.push_back({ids, {shape.Placed, other.Placed}, overlap});
    return overlap;
}

}  // namespace engine
