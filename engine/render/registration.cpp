// Scene-file names of the render components and their fields.

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_fitter.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

template <> struct RecordFields<ParticleBurst> {
  static void Register(RecordBuilder<ParticleBurst>& r) { r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }
};
template <> struct RecordFields<ColorKey> {
  static void Register(RecordBuilder<ColorKey>& r) { r.Field("t", &ColorKey::t).Field("color", &ColorKey::color); }
};
template <> struct RecordFields<AnimationKey> {
  static void Register(RecordBuilder<AnimationKey>& r) { r.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value); }
};
template <> struct RecordFields<AnimationCurve> {
  static void Register(RecordBuilder<AnimationCurve>& r) {
    r.Field("path", &AnimationCurve::path).Field("property", &AnimationCurve::property).Field("keys", &AnimationCurve::keys);
  }
};
template <> struct RecordFields<AnimationClip> {
  static void Register(RecordBuilder<AnimationClip>& r) {
    r.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves);
  }
};

namespace {

// The bool is there so that its initialiser runs during static initialisation. The strings are the
// spellings a file uses for each value; note that the particle shapes are written in lower case
// while the other enums are capitalised. The language leaves the order between source files open,
// so this lambda must not lean on globals built elsewhere.
[[maybe_unused]] const bool enumsRegistered = [] {
  RegisterEnum<CameraClearFlags>({{"SolidColor", CameraClearFlags::SolidColor}, {"DepthOnly", CameraClearFlags::DepthOnly}});
  RegisterEnum<LightShadows>({{"None", LightShadows::None}, {"Soft", LightShadows::Soft}});
  RegisterEnum<ParticleShape>({{"point", ParticleShape::Point}, {"cone", ParticleShape::Cone},
                               {"sphere", ParticleShape::Sphere}, {"box", ParticleShape::Box}});
  RegisterEnum<ParticleRenderMode>({{"Billboard", ParticleRenderMode::Billboard}, {"Mesh", ParticleRenderMode::Mesh}});
  RegisterEnum<ParticleSpace>({{"World", ParticleSpace::World}, {"Local", ParticleSpace::Local}});
  return true;
}();

/// Reads a clip file outside any scene: no object references, faults collected.
class ClipFileContext : public FieldContext {
 public:
  // Faults pile up here instead of stopping the read, so one load can report several of them.
  std::vector<std::string> faults;
  // Puts the place of the fault before the message. The loader adds the file name in front, giving
  // lines of the form "file:pointer: message".
  void Fail(const std::string& message) override { faults.push_back(pointer + ": " + message); }
  // A clip file has no scene to look an object up in, so the callback is dropped uncalled and the
  // reference counts as a fault, which makes the loader refuse the whole clip.
  void DeferObject(const std::string&, std::function<bool(GameObject*)>) override {
    faults.push_back(pointer + ": clip files cannot reference objects");
  }
  Resource* LoadResource(const std::string& path, const std::type_info& type) override {
    return Resources::Load(path, type);
  }
};

// Installs the loader for AnimationClipResource. It locates the file, parses it, and lets the
// codec fill the clip, with ClipFileContext gathering what goes wrong. The result is either a clip
// read without faults or nullptr.
[[maybe_unused]] const bool clipLoader = [] {
  Resources::RegisterLoader(typeid(AnimationClipResource), [](const std::string& path) -> std::unique_ptr<Resource> {
    std::string file = Resources::Locate(path, {".json"});
    // A path that matches no file returns nullptr without logging here, unlike a file that exists
    // but cannot be read as a clip.
    if (file.empty()) return nullptr;
    std::ifstream in(file);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. A file
    // that could not be opened reads as empty input and ends the same way.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ClipFileContext ctx;
    auto res = std::make_unique<AnimationClipResource>();
    // Shaped like a message from Fail with an empty pointer, so both kinds share the log format
    // below: "walk.json:: not valid JSON".
    if (doc.is_discarded()) ctx.faults.push_back(": not valid JSON");
    else FieldCodec<AnimationClip>::Read(doc, res->clip, ctx);
    for (auto& f : ctx.faults) Log::Error(file + ":" + f);
    // One fault is enough to drop the clip, even if its other fields were read, so a half-filled
    // clip is not handed out.
    if (!ctx.faults.empty()) return nullptr;
    return res;
  });
  return true;
}();

}  // namespace
}  // namespace engine

using namespace engine;

REGISTER_COMPONENT(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("depth", &Camera::depth);
}

REGISTER_COMPONENT(Light) {
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
  t.Field("shadows", &Light::shadows);
  t.Field("shadowStrength", &Light::shadowStrength);
}

REGISTER_COMPONENT(RenderSettings) {
  t.Field("ambientSkyColor", &RenderSettings::ambientSkyColor);
  t.Field("ambientGroundColor", &RenderSettings::ambientGroundColor);
  t.Field("ambientIntensity", &RenderSettings::ambientIntensity);
  t.Field("shadowDistance", &RenderSettings::shadowDistance);
}

REGISTER_COMPONENT(MeshRenderer) {
  t.Property("mesh", &MeshRenderer::meshName, &MeshRenderer::SetMeshName);
  // Written out by hand because "material" and "color" act on the same state of the renderer and
  // must give the same result whichever is present. The first function reads the value from JSON,
  // the second copies it between components.
  t.info().fields.push_back(FieldInfo{
      "material",
      [](Component& c, const Json& j, FieldContext& ctx) {
        Ref<Material> m;
        // Returns before the renderer is touched, so a material that fails to read leaves the
        // current one in place.
        if (!FieldCodec<Ref<Material>>::Read(j, m, ctx)) return false;
        auto& r = static_cast<MeshRenderer&>(c);
        // Fields arrive in name order, so an inline "color" may already have made an own material:
        // then the renderer owns a copy of the named material in that colour.
        bool tinted = r.hasOwnMaterial();
        // Taken before SetSharedMaterial, which replaces the material this colour belongs to. With
        // "color" red and "material" gold, red is set first, saved here, and then put back on a
        // copy of gold.
        Color tint = r.color();
        r.SetSharedMaterial(m.get());
        if (tinted) r.SetColor(tint);
        return true;
      },
      [](Component& d, const Component& s, const CopyContext&) {
        auto& dst = static_cast<MeshRenderer&>(d);
        auto& src = static_cast<const MeshRenderer&>(s);
        // A copy shares what the original shares and clones what the original owns.
        if (!src.hasOwnMaterial()) dst.SetSharedMaterial(src.sharedMaterial());
        // Runs in both cases. When the source has its own material, the branch above is skipped
        // and this call alone carries the look across.
        dst.CopyOwnMaterialFrom(src);
      }});
  // When a file gives both fields, "color" sorts before "material" and so runs first; the
  // "material" reader then keeps the colour. With "color" alone, SetColor works on whatever
  // material the renderer already has.
  t.info().fields.push_back(FieldInfo{
      "color",
      [](Component& c, const Json& j, FieldContext& ctx) {
        Color col;
        if (!FieldCodec<Color>::Read(j, col, ctx)) return false;
        static_cast<MeshRenderer&>(c).SetColor(col);
        return true;
      },
      [](Component&, const Component&, const CopyContext&) {}});  // copied with "material"
  t.Field("castShadows", &MeshRenderer::castShadows);
  t.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

REGISTER_COMPONENT(Outline) {
  t.Field("color", &Outline::color);
  t.Field("width", &Outline::width);
}

REGISTER_COMPONENT(TextMesh3D) {
  t.Field("text", &TextMesh3D::text);
  t.Field("characterSize", &TextMesh3D::characterSize);
  t.Field("color", &TextMesh3D::color);
  t.Field("outlineColor", &TextMesh3D::outlineColor);
  t.Field("drawOnTop", &TextMesh3D::drawOnTop);
}

REGISTER_COMPONENT(CameraFitter) {
  t.Field("fieldOfView", &CameraFitter::fieldOfView);
  t.Field("referenceAspect", &CameraFitter::referenceAspect);
}

REGISTER_COMPONENT(Animator) {
  t.Field("clips", &Animator::clips);
  t.Field("clipResources", &Animator::clipResources);
  t.Field("defaultClip", &Animator::defaultClip);
  t.Field("speed", &Animator::speed);
  t.Method("Stop", &Animator::Stop);
}

REGISTER_COMPONENT(ParticleSystem) {
  t.Field("duration", &ParticleSystem::duration);
  t.Field("loop", &ParticleSystem::loop);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("startColor2", &ParticleSystem::startColor2);
  t.Field("startRotation", &ParticleSystem::startRotation);
  t.Field("angularVelocity", &ParticleSystem::angularVelocity);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("drag", &ParticleSystem::drag);
  t.Field("rateOverTime", &ParticleSystem::rateOverTime);
  t.Field("bursts", &ParticleSystem::bursts);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("shape", &ParticleSystem::shape);
  t.Field("shapeAngle", &ParticleSystem::shapeAngle);
  t.Field("shapeRadius", &ParticleSystem::shapeRadius);
  t.Field("shapeBox", &ParticleSystem::shapeBox);
  t.Field("simulationSpace", &ParticleSystem::simulationSpace);
  t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.Field("renderMode", &ParticleSystem::renderMode);
  // Goes through a getter and a setter instead of binding the member directly, so reading a file
  // calls SetMeshName.
  t.Property("mesh", &ParticleSystem::meshName, &ParticleSystem::SetMeshName);
  t.Field("texture", &ParticleSystem::texture);
  t.Method("Play", &ParticleSystem::Play);
  t.Method("Stop", &ParticleSystem::Stop);
  t.Method("Clear", &ParticleSystem::Clear);
  t.Method("Show", &ParticleSystem::Show);
  t.Method("Hide", &ParticleSystem::Hide);
}
