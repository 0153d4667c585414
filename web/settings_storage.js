// The saved-settings folder in the browser's IndexedDB (put before the game's script by the build).
//
// Before the game starts, the folder the settings store uses (HOME/.local/share/brawl, as on the
// desktop) is mounted on IndexedDB and read back. After each frame the run loop calls store(), which
// copies the files the frame changed into IndexedDB in one transaction; the next frame waits until it
// is complete. A browser that refuses (no IndexedDB in a private window, an error opening it, no quota)
// sets `refused` to its reason: the game then keeps its settings in memory until the page closes.

Module.brawlStorage = {
  dir: "/home/web_user/.local/share/brawl",
  refused: "",
  writing: false,
  changed: new Set(),  // paths written, renamed, removed or cut since the last copy
  stored: new Map(),   // path -> time of the copy that IndexedDB holds

  inside(path) {
    return typeof path === "string" && (path === this.dir || path.startsWith(this.dir + "/"));
  },

  refuse(error) {
    if (this.refused) return;
    this.refused = (error && (error.name || error.message))
        ? [error.name, error.message].filter(Boolean).join(": ") : String(error || "no IndexedDB");
  },

  // Notes every change made under the folder, whichever way the store makes it.
  watch() {
    const self = this;
    const note = (path) => { if (self.inside(path)) self.changed.add(path); };
    const write = FS.write;
    FS.write = function(stream) { note(stream.path); return write.apply(this, arguments); };
    const rename = FS.rename;
    FS.rename = function(from, to) { note(from); note(to); return rename.apply(this, arguments); };
    const unlink = FS.unlink;
    FS.unlink = function(path) { note(path); return unlink.apply(this, arguments); };
    const truncate = FS.truncate;
    FS.truncate = function(path) {
      note(typeof path === "string" ? path : (path && path.path));
      return truncate.apply(this, arguments);
    };
    const open = FS.open;
    FS.open = function(path, flags) {
      const stream = open.apply(this, arguments);
      if (typeof flags === "number" && (flags & (64 | 512))) note(stream.path);  // O_CREAT, O_TRUNC
      return stream;
    };
  },

  mount() {
    FS.mkdirTree(this.dir);
    if (typeof indexedDB === "undefined" || !indexedDB) {
      this.refuse("this browser offers no IndexedDB here");
      return;
    }
    FS.mount(IDBFS, {}, this.dir);
    addRunDependency("brawl-settings");
    FS.syncfs(true, (error) => {
      if (error) this.refuse(error);
      this.changed.clear();
      this.watch();
      removeRunDependency("brawl-settings");
    });
  },

  store() {
    if (this.refused || this.writing || this.changed.size === 0) return;
    // IndexedDB's copy is told from the folder's by each file's time: a file changed within the same
    // millisecond as its last copy gets a later time, so that the change is not taken for the copy.
    for (const path of this.changed) {
      let node = null;
      try { node = FS.lookupPath(path).node; } catch (e) { continue; }  // removed
      const last = this.stored.get(path) || 0;
      if (node.timestamp <= last) node.timestamp = last + 1;
    }
    this.changed.clear();
    this.writing = true;
    FS.syncfs(false, (error) => {
      this.writing = false;
      if (error) {
        this.refuse(error);
        return;
      }
      this.rememberStored();
    });
  },

  rememberStored() {
    this.stored.clear();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const path = dir + "/" + name;
        const node = FS.lookupPath(path).node;
        if (FS.isDir(node.mode)) walk(path); else this.stored.set(path, node.timestamp);
      }
    };
    walk(this.dir);
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  try {
    Module.brawlStorage.mount();
  } catch (e) {
    Module.brawlStorage.refuse(e);
  }
});
