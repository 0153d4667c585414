#pragma once
// The six planes of a view-projection's clip volume, for skipping what a pass cannot see. Tested against
// bounding spheres: cheap, and never wrong in the direction that matters (a sphere is only rejected when it
// lies wholly outside one plane).

#include <glm/glm.hpp>

namespace engine {

class Frustum {
 public:
  /// From a matrix mapping world space to OpenGL clip space (depth -w..w).
  explicit Frustum(const glm::mat4& viewProjection) {
    glm::vec4 rows[4];
    for (int i = 0; i < 4; ++i)
      rows[i] = glm::vec4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
    for (int axis = 0; axis < 3; ++axis) {
      planes_[axis * 2] = rows[3] + rows[axis];
      planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
  }
  bool Intersects(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }

 private:
  glm::vec4 planes_[6];
};

}  // namespace engine
