#pragma once
// Browser build only (browser_storage_web.cpp): the saved-settings folder lives in the browser's
// IndexedDB. The page mounts it and reads it back before the game starts (web/settings_storage.js);
// the store works on it as on any folder, and the run loop calls Store after every frame, which copies
// what the frame changed into IndexedDB. A browser that refuses to keep data (private windows, no
// quota left) leaves the settings in memory until the page closes, and says so once in the log.

namespace engine {

class BrowserStorage {
 public:
  /// Logs, once, that the browser refused the store when it did so while the page was loading.
  static void ReportState();
  /// Starts copying the settings folder's changes into IndexedDB, if there are any.
  static void Store();
  /// True while a copy is under way (the next frame waits for it).
  static bool writing();
};

}  // namespace engine
