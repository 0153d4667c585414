#pragma once
// Matrices for drawing, from the engine's left-handed, Y-up conventions: view space looks along +Z with
// +X right and +Y up, which OpenGL's clip space takes as it is (no mirroring).

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.hpp"

namespace engine::rmath {

inline glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
inline glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline Vector3 FromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }

inline glm::mat4 TRS(Vector3 p, Quaternion q, Vector3 s) {
  glm::mat4 m = glm::mat4_cast(ToGlm(q));
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
  return m;
}
inline glm::mat4 View(Vector3 position, Quaternion rotation) {
  return glm::inverse(TRS(position, rotation, {1, 1, 1}));
}
inline glm::mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  return glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
}

}  // namespace engine::rmath
