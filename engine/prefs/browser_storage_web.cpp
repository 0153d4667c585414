#include <emscripten.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/browser_storage.hpp"

namespace engine {

namespace {

EM_JS(void, brawl_storage_store, (), {
  if (Module.brawlStorage) Module.brawlStorage.store();
});

EM_JS(int, brawl_storage_writing, (), {
  return Module.brawlStorage && Module.brawlStorage.writing ? 1 : 0;
});

// The reason the browser gave for refusing the store, or nothing ("" while it keeps the settings).
EM_JS(char*, brawl_storage_refusal, (), {
  const why = Module.brawlStorage ? Module.brawlStorage.refused : "the page did not set up the settings store";
  return why ? allocateUTF8(why) : 0;
});

void ReportRefusalOnce() {
  static bool reported = false;
  if (reported) return;
  char* why = brawl_storage_refusal();
  if (!why) return;
  reported = true;
  Log::ErrorF("saved settings: the browser refuses to store them ({}); they are kept until the page closes", why);
  free(why);
}

}  // namespace

void BrowserStorage::ReportState() { ReportRefusalOnce(); }

void BrowserStorage::Store() {
  brawl_storage_store();
  ReportRefusalOnce();
}

bool BrowserStorage::writing() {
  if (brawl_storage_writing()) return true;
  ReportRefusalOnce();  // a copy that just failed
  return false;
}

}  // namespace engine
