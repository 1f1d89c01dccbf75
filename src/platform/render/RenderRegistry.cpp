// SPDX-License-Identifier: MIT
#include "platform/render/RenderRegistry.h"

#include <algorithm>

namespace platform {

namespace {
// Holes are closed once they are this many and half the list.
constexpr std::size_t kHolesKept = 64;
}  // namespace

RenderRegistry::Registry& RenderRegistry::registry() {
  static Registry r;
  return r;
}

void RenderRegistry::add(const Renderer* r) {
  // The stored slot doubles as the registered flag, so a second add changes nothing and the
  // renderer keeps its place in the order.
  if (r->registrySlot_ != Renderer::kNotRegistered) return;
  Registry& reg = registry();
  r->registrySlot_ = reg.renderers.size();
  reg.renderers.push_back(r);
}

void RenderRegistry::remove(const Renderer* r) {
  if (r->registrySlot_ == Renderer::kNotRegistered) return;
  Registry& reg = registry();
  // Clearing the entry instead of erasing it keeps the slots stored in all later renderers valid.
  reg.renderers[r->registrySlot_] = nullptr;
  r->registrySlot_ = Renderer::kNotRegistered;
  ++reg.holes;
  // With 200 entries the holes are closed at the 100th, with 100 entries at the 64th. Closing them
  // during collect would shift renderers below its index, and some would miss their submit.
  if (!reg.collecting && reg.holes >= kHolesKept && reg.holes * 2 >= reg.renderers.size()) closeHoles();
}

void RenderRegistry::closeHoles() {
  Registry& reg = registry();
  // Erasing keeps the remaining order but moves entries down, so every slot has to be renumbered
  // before the next remove uses one.
  std::erase(reg.renderers, nullptr);
  for (std::size_t i = 0; i < reg.renderers.size(); ++i) reg.renderers[i]->registrySlot_ = i;
  reg.holes = 0;
}

const std::vector<const Renderer*>& RenderRegistry::all() {
  // A call made while collect is walking gets the list with its holes, so entries may then be
  // nullptr.
  if (!registry().collecting) closeHoles();
  return registry().renderers;
}

void RenderRegistry::collect(DrawList& drawList) {
  drawList.clear();
  Registry& reg = registry();
  reg.collecting = true;
  // By index: a renderer that adds another while submitting grows the list.
  for (std::size_t i = 0; i < reg.renderers.size(); ++i) {
    if (const Renderer* r = reg.renderers[i]) r->submit(drawList);
  }
  reg.collecting = false;
  drawList.sort();
}

}  // namespace platform
