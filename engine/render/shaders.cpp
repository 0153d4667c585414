/*
 * Holds the GLSL text for drawing lit meshes, shadow depth, outlines, particles, the interface and
 * lines, as vertex and fragment halves that link through the names of their in and out variables.
 * The texts use layout qualifiers but carry no #version line, so one has to be put in front before
 * they compile. Attribute locations are fixed in the vertex halves, so vertex buffer layouts must
 * change together with them. Lit surfaces and mesh particles are computed in linear light and end
 * with a 1/2.2 power; the other colour outputs get no such conversion.
 */
#include "engine/render/shaders.hpp"

namespace engine::shaders {

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightSpace;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Linear-space lighting: hemisphere ambient, wrapped diffuse sun with a filtered shadow map, a soft
// highlight and a faint sky rim. The colour arrives linear and the texture is sampled as sRGB (both
// decoded before they get here, so the per-pixel cost is only the way back to sRGB).
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
uniform vec4 uBaseColor;  // linear
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uHasTexture;
uniform int uUnlit;
uniform int uReceiveShadows;
uniform float uSmoothness;
uniform float uWorldTiling;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
out vec4 fragColor;

float ShadowAt(vec3 p, float bias) {
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Four bilinear-filtered comparisons in a rotated square: a soft edge about three texels wide.
  float s = 0.0;
  float r = uShadowTexel * 1.2;
  s += texture(uShadowMap, vec3(p.xy + vec2(-r, -r * 0.4), p.z - bias));
  s += texture(uShadowMap, vec3(p.xy + vec2(r * 0.4, -r), p.z - bias));
  s += texture(uShadowMap, vec3(p.xy + vec2(r, r * 0.4), p.z - bias));
  s += texture(uShadowMap, vec3(p.xy + vec2(-r * 0.4, r), p.z - bias));
  return s * 0.25;
}

// A tiled material lays its picture from the world axes the surface faces most.
vec2 SurfaceUv() {
  if (uWorldTiling <= 0.0) return vUv;
  vec3 a = abs(vNormal);
  vec2 p = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
  return p / uWorldTiling;
}

void main() {
  vec4 albedo = uBaseColor;
  if (uHasTexture != 0) albedo *= texture(uTexture, SurfaceUv());
  vec3 base = albedo.rgb;
  if (uUnlit != 0) {
    fragColor = vec4(pow(base, vec3(1.0 / 2.2)), albedo.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -uLightDirection;
  vec3 v = normalize(uCameraPosition - vWorld);
  float ndl = dot(n, l);
  float diffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
  float shadow = 1.0;
  if (uReceiveShadows != 0 && ndl > -0.15) {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    float bias = 0.0008 + 0.0025 * (1.0 - clamp(ndl, 0.0, 1.0));
    shadow = ShadowAt(p, bias);
  }
  float visibility = mix(1.0, shadow, uShadowStrength);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  float gloss = mix(8.0, 96.0, uSmoothness);
  float spec = pow(max(dot(n, h), 0.0), gloss) * uSmoothness * 0.6;
  float facing = 1.0 - max(dot(n, v), 0.0);
  float rim = facing * facing * facing * 0.12;
  vec3 color = base * (ambient + uLightColor * diffuse * visibility)
             + uLightColor * spec * visibility * step(0.0, ndl) + uSkyColor * rim * base;
  color = color / (1.0 + color * 0.12);  // gentle shoulder, keeps bright colours from clipping harshly
  fragColor = vec4(pow(color, vec3(1.0 / 2.2)), albedo.a);
}
)";

// Has to place a vertex exactly where kLitVertex's vLightSpace does, from the same two matrices,
// or the depths compared later belong to different points. The products are grouped differently,
// so tiny rounding differences can remain; the bias in kLitFragment is far larger than those.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because depth is written without any help from the shader; with no colour output it suits
// a target that has only depth.
const char* kDepthFragment = R"(
void main() {}
)";

// Pushes the surface out along its normal by a constant number of pixels, for outlines.
const char* kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uPixelSize;
uniform float uWidth;
void main() {
  vec4 clip = uViewProjection * uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 clipNormal = uViewProjection * vec4(n, 0.0);
  vec2 dir = clipNormal.xy;
  float len = length(dir);
  if (len > 1e-5) clip.xy += dir / len * uPixelSize * uWidth * 2.0 * clip.w;
  gl_Position = clip;
}
)";

// Takes no inputs, so it links with a vertex half that writes only gl_Position, such as
// kOutlineVertex. uColor goes out unchanged and so must already be encoded for display, unlike the
// linear uBaseColor of the lit shader.
const char* kFlatFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// There is no model matrix: positions arrive in world space, so particles at different places can
// share one draw.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Without a texture the quad becomes a soft round dot, which needs vUv to run from 0 to 1 across
// it. Alpha stays full out to 0.6 of the radius, is half at 0.8 ((1 - 0.8) * 2.5 = 0.5) and
// reaches zero at the rim, so the corners vanish. Nearly clear pixels are discarded and leave
// neither colour nor depth.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uHasTexture != 0) {
    c *= texture(uTexture, vUv);
  } else {
    float d = length(vUv * 2.0 - 1.0);
    c.a *= clamp((1.0 - d) * 2.5, 0.0, 1.0);
  }
  if (c.a <= 0.003) discard;
  fragColor = c;
}
)";

// The model matrix comes as four column attributes, with the translation in aModel3, and together
// with the colour must be the same for all vertices of a piece. Location 2 is left free, where the
// lit mesh layout has its texture coordinates. Normals go through the model matrix itself, which
// keeps their direction right for rotation and uniform scale; the fragment half restores their
// length.
const char* kMeshParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;  // linear
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vNormal = mat3(model) * aNormal;
  vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);  // one colour a piece: decoded once, not per pixel
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Turning the normal towards the viewer changes only the ambient term, because abs() gives the sun
// the same strength on either side: a dot product of -0.8 lights like 0.8. Ambient runs from the
// ground colour at n.y = -1 to the sky colour at n.y = 1. The shoulder is the one in kLitFragment
// (1.0 becomes about 0.89); change both together to keep pieces and meshes matching.
const char* kMeshParticleFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 base = vColor.rgb;
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float d = abs(dot(n, -uLightDirection));  // thin pieces light from both sides
  vec3 c = base * (ambient + uLightColor * d);
  c = c / (1.0 + c * 0.12);
  fragColor = vec4(pow(c, vec3(1.0 / 2.2)), vColor.a);
}
)";

// Maps positions from 0..uScreen to -1..1 with y upwards, so (0, 0) is the bottom left corner and
// (270, 480) on a 540 x 960 screen is the centre. One uDepth serves the whole draw. Half size and
// radius are flat, taken from a single vertex of each triangle, so every corner of a rectangle
// must carry the same values.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec2 aRadiusMode;
uniform vec2 uScreen;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec2 vRadiusMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vRadiusMode = aRadiusMode;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

// A mode above 0.5 takes glyph coverage from the atlas's red channel. Otherwise uTexture is always
// sampled, so a plain fill keeps its colour only with a white texture bound. Rounded corners use
// the signed distance to the edge, scaled by uDevicePixels so that the fade is one pixel wide. For
// half size (50, 20) and radius 10, the edge point (50, 0) gives d = 0 and half alpha, while the
// corner (50, 20) gives d = 4.14 and is cut away. Radius 0 skips this and keeps hard edges.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec2 vRadiusMode;
uniform sampler2D uTexture;
uniform sampler2D uAtlas;
uniform float uDevicePixels;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (vRadiusMode.y > 0.5) {
    c.a *= texture(uAtlas, vUv).r;
  } else {
    c *= texture(uTexture, vUv);
    float r = vRadiusMode.x;
    if (r > 0.0) {
      vec2 q = abs(vLocal) - (vHalfSize - vec2(r));
      float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
      c.a *= clamp(0.5 - d * uDevicePixels, 0.0, 1.0);
    }
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Line ends are given in world space, each with its own colour, so a line with two different ends
// blends along its length.
const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Writes the blended colour as it is, without lighting or gamma, so the vertex colours must
// already be encoded for display.
const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace engine::shaders
