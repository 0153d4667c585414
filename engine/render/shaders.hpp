#pragma once
// GLSL sources of the renderer's programs. Written in the common subset of GLSL 3.30 core and GLSL ES 3.00
// (no precision-dependent tricks, explicit attribute locations), so only the version line differs.

namespace engine::shaders {

extern const char* kLitVertex;
extern const char* kLitFragment;
extern const char* kDepthVertex;
extern const char* kDepthFragment;
extern const char* kOutlineVertex;
extern const char* kFlatFragment;
extern const char* kParticleVertex;
extern const char* kParticleFragment;
extern const char* kMeshParticleVertex;
extern const char* kMeshParticleFragment;
extern const char* kUiVertex;
extern const char* kUiFragment;
extern const char* kLineVertex;
extern const char* kLineFragment;

}  // namespace engine::shaders
