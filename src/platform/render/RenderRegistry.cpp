// SPDX-License-Identifier: MIT
#include "platform/render/RenderRegistry.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<const Renderer*>& list() {
  static std::vector<const Renderer*> renderers;
  return renderers;
}
}  // namespace

void RenderRegistry::add(const Renderer* r) {
  auto& l = list();
  if (std::find(l.begin(), l.end(), r) == l.end()) l.push_back(r);
}

void RenderRegistry::remove(const Renderer* r) { std::erase(list(), r); }

const std::vector<const Renderer*>& RenderRegistry::all() { return list(); }

void RenderRegistry::collect(DrawList& drawList) {
  drawList.clear();
  for (const Renderer* r : list()) r->submit(drawList);
  drawList.sort();
}

}  // namespace platform
