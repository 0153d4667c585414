/*
 * Start compares the screen's height with its width and, below the limit ratio, gives this object
 * and its first child the same fixed size. Link_maple is independent of that: it reads the
 * configured address at each press and opens it if there is one.
 */
#include "game/frontend/reklam_maple.hpp"

#include "engine/core/log.hpp"
#include "engine/device/device.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/frontend/PublisherConfig.hpp"

namespace {
void SetSize(engine::GameObject& o, engine::Vector2 size) {
  if (auto* rt = o.GetComponent<engine::RectTransform>()) rt->sizeDelta = size;
}
}  // namespace

void reklam_maple::Start() {
  float height = engine::Screen::height(), width = engine::Screen::width();
  engine::Log::Debug("Screen height: " + std::to_string(height));
  engine::Log::Debug("Screen width : " + std::to_string(width));
  engine::Log::Debug("Screen : " + std::to_string(height / width));
  // Both values are floats, so the ratio keeps its fraction: 1920 by 1080 gives 1.78 and returns,
  // 1024 by 768 gives 1.33 and is resized.
  if (height / width >= kWideScreenRatio) return;
  engine::Log::Debug("sized");
  SetSize(gameObject(), {kWideWidth, kWideHeight});
  if (transform().childCount() > 0) SetSize(transform().GetChild(0)->gameObject(), {kWideWidth, kWideHeight});
}

void reklam_maple::Link_maple() {
  const std::string& url = PublisherConfig::Current().storePageUrl;
  if (url.empty()) {
    engine::Log::Debug("reklam_maple: no store page configured; nothing opened");
    return;
  }
  engine::Device::OpenURL(url);
}

REGISTER_COMPONENT(reklam_maple) { t.Method("Link_maple", &reklam_maple::Link_maple); }
