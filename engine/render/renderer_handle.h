// Which renderer, in which of its contexts, a texture or canvas id was made
// on: a slot and a generation, as sound channel handles are.
//
//   RendererHandle made = r.handle();                // when the id is made
//   if (made == r.handle()) ...                      // the id is still good on r
//   if (Renderer* owner = made.resolve()) owner->destroyTexture(id);
//
// Every renderer holds a slot of one table while it lives. The slot's
// generation moves on whenever the ids the renderer handed out become void
// (its context is lost, or the renderer goes), so a handle taken earlier
// stops resolving and a stale id is seen without asking anyone which
// renderer is current.
#pragma once

#include <cstdint>

namespace ff {

class Renderer;

struct RendererHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: made on no renderer
  bool operator==(const RendererHandle&) const = default;
  // The renderer the handle was taken from, while its ids are still good.
  Renderer* resolve() const;
};

namespace renderer_slots {
// A slot for a new renderer, and its first handle.
RendererHandle take(Renderer* renderer);
// The slot's ids are void: its next handle.
RendererHandle renew(RendererHandle handle);
// The renderer is gone; the slot is free for another.
void release(RendererHandle handle);
}  // namespace renderer_slots

}  // namespace ff
