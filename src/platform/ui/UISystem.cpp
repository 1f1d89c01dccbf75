// SPDX-License-Identifier: MIT
#include "platform/ui/UISystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"

namespace platform {

PointerHandler* UISystem::Target::live() const {
  return component && component->isActiveAndEnabled() ? handler : nullptr;
}

const Graphic* UISystem::raycast(Vec2 canvasPoint) {
  static std::vector<UINode> nodes;  // reused: hit-testing does not allocate once warm
  const auto& canvases = Canvas::active();
  // Front to back: the last canvas and the last node are drawn on top. (Reverse iterators,
  // since clang 14's tools cannot read std::views::reverse.)
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    (*c)->collect(nodes);
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      if (n->graphic->raycastTarget && n->hit(canvasPoint)) return n->graphic;
    }
  }
  return nullptr;
}

UISystem::Target UISystem::handlerFor(const Graphic* hit, bool (PointerHandler::*accepts)() const) {
  for (const GameObject* o = hit ? &hit->gameObject() : nullptr; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h != nullptr && c->enabled() && (h->*accepts)()) return {Ref<Component>(c.get()), h};
    }
  }
  return {};
}

void UISystem::release(const PointerEvent& e) {
  if (PointerHandler* d = dragging_ ? drag_.live() : nullptr) d->endDrag(e);
  if (PointerHandler* p = press_.live()) {
    // A click needs the release over the same control.
    const Target under = handlerFor(raycast(e.position), &PointerHandler::acceptsPress);
    p->pointerUp(e, under.handler == p && under.component == press_.component);
  }
  press_ = {};
  drag_ = {};
  tracking_ = dragging_ = false;
}

void UISystem::beginFrame() {
  const Vec2 at = Input::pointerPosition();
  // The press stays "on the UI" through its release frame, so game code sees it there too.
  if (!Input::pointerHeld() && !Input::pointerUp()) pressOnUI_ = false;
  if (Input::pointerDown()) {
    const Graphic* hit = raycast(at);
    pressOnUI_ = hit != nullptr;
    tracking_ = pressOnUI_;
    dragging_ = false;
    pressPosition_ = at;
    press_ = handlerFor(hit, &PointerHandler::acceptsPress);
    drag_ = handlerFor(hit, &PointerHandler::acceptsDrag);
    if (PointerHandler* p = press_.live()) p->pointerDown({at, pressPosition_});
    return;
  }
  if (!tracking_) return;
  const PointerEvent e{at, pressPosition_};
  if (Input::pointerHeld()) {
    if (!dragging_ && (at - pressPosition_).length() > kDragThreshold) {
      if (PointerHandler* d = drag_.live()) {
        dragging_ = true;
        if (PointerHandler* p = press_.live(); p != nullptr && p != d) {
          p->pointerCancel();
          press_ = {};
        }
        d->beginDrag(e);
      }
    }
    if (PointerHandler* d = dragging_ ? drag_.live() : nullptr) d->drag(e);
    return;
  }
  // Released (or the pointer vanished without a release event).
  release(e);
}

void UISystem::animate(float /*dt*/, float unscaledDt) {
  for (ScrollView* view : ScrollView::active()) view->step(unscaledDt);
}

}  // namespace platform
