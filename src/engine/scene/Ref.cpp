/*
 * Gives each tracked object a slot in one table, which handles refer to by index and generation.
 * Construction takes a slot, and Untrack raises its generation and puts the index on the free list
 * for the next object.
 */
#include "engine/scene/Ref.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TreeCopy.h"

namespace engine {
namespace {

/// It outlives engines, so that a handle from an earlier run stays empty. Slot 0 is what default handles point at.
struct SlotTable {
    std::vector<detail::Slot> Slots{1};
    std::vector<std::uint32_t> Free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

struct InstanceIds {
    int Last = 0;
};

detail::Slot emptySlot;

}  // namespace

detail::Slot* detail::slots = &emptySlot;

detail::Handle detail::AllotHandle() {
    SlotTable& table = Table();
    if (table.Free.empty()) {
        table.Free.push_back(static_cast<std::uint32_t>(table.Slots.size()));
        table.Slots.emplace_back();
        // Growing may move the table, and every Ref reads through this pointer.
        slots = table.Slots.data();
    }
    const std::uint32_t index = table.Free.back();
    table.Free.pop_back();
    return {index, slots[index].Generation};
}

void detail::ThrowEmptyRef(const std::type_info& type) { throw Error("Use of a missing " + ReadableTypeName(type)); }

Tracked::Tracked() : handle(detail::AllotHandle()), instanceId(--ProcessState<InstanceIds>().Last) {
    detail::slots[handle.Index].Object = this;
}

Tracked::Tracked(const Tracked& original) : instanceId(--ProcessState<InstanceIds>().Last) {
    handle = detail::copyingTree ? detail::HandleInCopy(original.handle) : original.handle;
    // Two objects cannot share a slot, so a copy made outside a tree copy gets its own.
    if (handle == original.handle) handle = detail::AllotHandle();
    detail::slots[handle.Index].Object = this;
}

Tracked::~Tracked() { Untrack(); }

void Tracked::Untrack() {
    if (handle.Index == 0) return;
    // A handle of generation 3 no longer matches the slot at 4 and reads as empty.
    detail::slots[handle.Index] = {nullptr, handle.Generation + 1};
    Table().Free.push_back(handle.Index);
    // Makes the destructor's later call do nothing; otherwise the index would be freed twice.
    handle = {};
}

// Slot 0 holds no object: 10 slots with 3 free make 6.
int Scenes::ObjectCount() { return static_cast<int>(Table().Slots.size() - Table().Free.size()) - 1; }

}  // namespace engine
