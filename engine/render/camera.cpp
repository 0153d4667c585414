/*
 * Tracks the enabled cameras and converts between world points and window pixels. The list is kept
 * in the order of enabling, which decides the camera main falls back on.
 */
#include "engine/render/camera.hpp"

#include <vector>

#include "engine/render/render_math.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {

namespace {
std::vector<Camera*>& enabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { enabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(enabledCameras(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : enabledCameras()) {
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const { return Screen::width() / Screen::height(); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  glm::mat4 vp = rmath::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane) *
                 rmath::View(transform().position(), transform().rotation());
  glm::vec4 clip = vp * glm::vec4(world.x, world.y, world.z, 1.0f);
  // Avoids dividing by zero for a point level with the camera. The returned z is not positive for
  // points at or behind the camera, where x and y mean nothing useful.
  float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {(clip.x / w * 0.5f + 0.5f) * Screen::width(), (clip.y / w * 0.5f + 0.5f) * Screen::height(), clip.w};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  float ndcX = screen.x / Screen::width() * 2.0f - 1.0f, ndcY = screen.y / Screen::height() * 2.0f - 1.0f;
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // At 90 degrees tanHalf is 1, so the top centre of the screen gives (0, 1, 1), 45 degrees up.
  Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
  Vector3 dir = (transform().rotation() * local).normalized();
  return {transform().position() + dir * nearClipPlane, dir};
}

}  // namespace engine
