/*
 * Keeps one table of renderer slots and tells whether a handle still matches its slot. renew and
 * release move the slot's generation on, and resolve gives the renderer only while both
 * generations are equal. Released slots are reused, and the changed generation keeps old handles
 * from reaching the new renderer.
 */
#include "engine/render/renderer_handle.h"

#include <vector>

namespace ff {
namespace {

struct Slot {
  Renderer* renderer = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
};

Table& table() {
  // Never destroyed: textures may outlive static destruction order.
  static auto* t = new Table();
  return *t;
}

// Wraps from UINT32_MAX to 1, because 0 marks a handle made on no renderer.
uint32_t next(uint32_t generation) {
  return generation == UINT32_MAX ? 1 : generation + 1;
}

}  // namespace

Renderer* RendererHandle::resolve() const {
  const Table& t = table();
  if (generation == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.renderer : nullptr;
}

namespace renderer_slots {

RendererHandle take(Renderer* renderer) {
  Table& t = table();
  uint32_t index;
  if (t.free.empty()) {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  } else {
    index = t.free.back();
    t.free.pop_back();
  }
  t.slots[index].renderer = renderer;
  // A reused slot goes on from the generation release left: after 1 is released, the next renderer
  // gets 2.
  return {index, t.slots[index].generation};
}

RendererHandle renew(RendererHandle handle) {
  Slot& s = table().slots[handle.slot];
  s.generation = next(s.generation);
  return {handle.slot, s.generation};
}

void release(RendererHandle handle) {
  Table& t = table();
  Slot& s = t.slots[handle.slot];
  s.generation = next(s.generation);
  s.renderer = nullptr;
  t.free.push_back(handle.slot);
}

}  // namespace renderer_slots
}  // namespace ff
