// SPDX-License-Identifier: MIT
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Letterbox.h"

namespace platform {

namespace {
// Holds the enabled cameras in the order they were enabled, so the front one is the main camera.
// As a function-local static it is built on first use, whichever caller comes first.
std::vector<Camera*>& enabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// 10 / 1080, about 0.00926 world units per screen unit. One factor serves both axes because the
// design space and the view are both 16:9.
constexpr float kUnitsPerScreenUnit = Camera::kWorldHeight / Letterbox::kDesignHeight;
constexpr Vec2 kScreenMiddle{Letterbox::kDesignWidth * 0.5f, Letterbox::kDesignHeight * 0.5f};
}  // namespace

Vec2 Ray::pointAtZ(float z) const {
  // A ray parallel to the plane never crosses it, so its origin stands in and the division by zero
  // is avoided.
  if (direction.z == 0.f) return origin.xy();
  const float t = (z - origin.z) / direction.z;
  return {origin.x + direction.x * t, origin.y + direction.y * t};
}

Camera* Camera::main() {
  const auto& cameras = enabledCameras();
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
  auto& cameras = enabledCameras();
  // A camera already listed keeps its place, so a repeated enable neither duplicates it nor
  // changes which camera is main.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(enabledCameras(), this); }

Vec2 Camera::center() const { return transform().position().xy(); }

Ray Camera::screenRay(Vec2 screen) const {
  const Vec2 p = screenToWorld(screen);
  return {{p.x, p.y, transform().position().z}, {0.f, 0.f, 1.f}};
}

Vec2 Camera::screenToWorld(Vec2 screen, Vec2 center) { return center + (screen - kScreenMiddle) * kUnitsPerScreenUnit; }

Vec2 Camera::worldToScreen(Vec2 world, Vec2 center) { return kScreenMiddle + (world - center) / kUnitsPerScreenUnit; }

}  // namespace platform
