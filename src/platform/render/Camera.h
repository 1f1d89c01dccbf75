// SPDX-License-Identifier: MIT
// The orthographic game camera. It shows kWorldHeight world units of height at a 16:9 aspect
// (17.78 x 10 units), centred on its object's position. Screen units are the design space
// of Letterbox (1920x1080, origin bottom-left), the same units Input reports.
//
// The first enabled camera is the main one (Camera::main()); it registers in OnEnable and
// leaves in OnDisable, so a destroyed camera is never returned.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// A ray from the camera through a screen point, for point queries in the game plane.
struct Ray {
  Vec3 origin;
  Vec3 direction{0.f, 0.f, 1.f};
  // Where the ray crosses the plane z = `z`; the camera looks straight along +z, so that
  // is the screen point's world position at any depth.
  Vec2 pointAtZ(float z = 0.f) const;
};

class Camera final : public Component {
 public:
  static constexpr float kWorldHeight = 10.f;
  static constexpr float kAspect = 16.f / 9.f;
  static constexpr float kWorldWidth = kWorldHeight * kAspect;

  // The main camera, or nullptr when none is enabled.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;

  // Half the visible height, in world units.
  static constexpr float orthographicSize() { return kWorldHeight * 0.5f; }
  // The world point at the middle of the view.
  Vec2 center() const;

  Vec2 screenToWorld(Vec2 screen) const { return screenToWorld(screen, center()); }
  Vec2 worldToScreen(Vec2 world) const { return worldToScreen(world, center()); }
  Ray screenRay(Vec2 screen) const;

  // The same mappings for a camera centred on `center`.
  static Vec2 screenToWorld(Vec2 screen, Vec2 center);
  static Vec2 worldToScreen(Vec2 world, Vec2 center);
};

}  // namespace platform
