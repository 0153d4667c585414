/*
 * Drives one run of the game from set-up to exit status. SetUp settles the options, opens the
 * settings, window, world and renderer, and loads the first scene. Frame then takes input from the
 * window and from the script or replay, simulates, draws, and writes the traces and the recording.
 * Finish checks what the script left over and saves the settings. status_ carries the result
 * between these calls: after set-up, 0 lets the run go on and another value ends it. Input,
 * PlayerPrefs, Time and Random are process-wide, so two runners would share them.
 */
#include "app/game_runner.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/build_id.hpp"
#include "app/debug_lines.hpp"
#include "app/game_services.hpp"
#include "engine/core/log.hpp"
#include "engine/core/quoted.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text_file.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"

namespace fs = std::filesystem;

namespace brawl::app {

using namespace engine;

namespace {

// Writes a form that --clock also accepts, so a recorded start time can go back through
// options_.clock on playback.
std::string ClockText(const LocalDateTime& t) {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}
}  // namespace

GameRunner::GameRunner(RunOptions options) : options_(std::move(options)) {}

GameRunner::~GameRunner() {
  // The tap set in SetUp captures this object, so it must not outlive it.
  Input::SetFeedTap(nullptr);
  // renderer_ points at a service of the world, and both hooks refer to that world, so they are
  // undone before world_ is reset.
  if (renderer_) {
    renderer_->SetInterpolationSource(nullptr);
    RemoveDebugLineSource();
  }
  // The renderer was initialised on the window, so the world that holds it goes first and the
  // window after.
  world_.reset();
  window_.reset();
  PlayerPrefs::Close();
}

// Accepts a replay only when its build id and data digest equal this run's, then copies its header
// over the options, so the rest of SetUp starts from the recorded conditions. A refusal leaves
// status at 2; success puts it back to 1, which SetUp uses for later load faults.
bool GameRunner::LoadReplay(int& status) {
  std::string text, problem;
  status = 2;
  if (!ReadTextFile(options_.replayPath, text, problem, 512u << 20)) {
    Log::Error(options_.replayPath + ": " + problem);
    return false;
  }
  replay_ = ParseReplay(text, options_.replayPath, problem);
  if (!replay_) {
    Log::Error(problem);
    return false;
  }
  const ReplayHeader& h = replay_->header;
  if (h.build != BuildId()) {
    Log::ErrorF("{}: recorded by another build of the game (build {}, this one is {}); it cannot be played back",
                options_.replayPath, Quoted(h.build, 32), BuildId());
    return false;
  }
  if (std::string here = DataDigest(Assets::root()); h.data != here) {
    Log::ErrorF("{}: recorded with other game data (data {}, here {}); it cannot be played back", options_.replayPath,
                Quoted(h.data, 32), here);
    return false;
  }
  // The name comes from the file and has not passed the command line's check, so it is checked
  // here. An empty name is allowed and means the default start scene.
  if (!h.scene.empty() && !Assets::NameProblem(h.scene).empty()) {
    Log::ErrorF("{}: the scene {} cannot be used", options_.replayPath, Quoted(h.scene));
    return false;
  }
  options_.seed = h.seed;
  options_.scene = h.scene;
  options_.bot = h.bot;
  // Kept apart from the options because FeedReplay changes it when the recording contains a
  // resize.
  replayScreen_ = h.screen;
  options_.width = static_cast<int>(h.screen.x);
  options_.height = static_cast<int>(h.screen.y);
  options_.clock = h.clock;  // the device clock starts where the recording's did and runs on with the replay
  options_.hostConfigPath = h.hostConfig;
  status = 1;
  return true;
}

bool GameRunner::LoadScript(int& status) {
  std::string error;
  auto script = LoadInputScript(options_.inputPath, error);
  if (!script) {
    Log::Error(error);
    status = 2;
    return false;
  }
  script_ = std::move(*script);
  return true;
}

// Begins at nextEvent_, the first event FeedScript did not take, and stops at the first bad
// target. The failure is also put into status, which is why Finish can ignore the returned value.
bool GameRunner::CheckUnplayedTargets(int& status) {
  // Events timed after the run's end never happen; their keys were checked when the script was read,
  // and their targets are checked against the scene as the run left it, so a misspelt name is not a
  // quiet success just because the run was short.
  for (size_t i = nextEvent_; i < script_.events.size(); ++i) {
    const ScriptEvent& ev = script_.events[i];
    if (ev.target.empty()) continue;
    ScriptTarget target = MatchScriptTarget(*world_, ev.target);
    if (target.object) continue;
    Log::Error(script_.Where(ev) + fmt::format("target {} (at {:g} s, after the run ended) {}", Quoted(ev.target), ev.t,
                                               target.matches > 1 ? "is ambiguous" : "names nothing in the scene"));
    status = 2;
    return false;
  }
  return true;
}

void GameRunner::OpenSettings() {
  if (!replay_) {
    PlayerPrefs::Open(options_.prefsPath.empty() ? PlayerPrefs::DefaultPath() : options_.prefsPath);
    return;
  }
  // A replay starts from the settings its match started from, and keeps them in memory: playing it
  // back changes nothing the player has saved.
  for (auto& [key, value] : replay_->header.settings) {
    if (auto* n = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *n);
    else PlayerPrefs::SetString(key, std::get<std::string>(value));
  }
}

// An explicit --record always records; without it only a windowed run that is not a replay does.
// SetUp asks twice, and both answers must agree, because StartRecording needs the header
// NoteReplayStart filled.
bool GameRunner::WillRecord() const { return !options_.recordPath.empty() || (!options_.headless && !replay_); }

// Fills the whole replay header except the screen, which StartRecording adds once the window
// exists.
void GameRunner::NoteReplayStart() {
  // The settings as they were before the first scene touched them: the replay starts from these.
  ReplayHeader& h = replayStart_;
  h.build = BuildId();
  h.data = DataDigest(Assets::root());
  // SetUp must have settled the seed before this call, since an empty one may not be dereferenced.
  h.seed = *options_.seed;
  h.scene = options_.scene;
  h.bot = options_.bot;
  h.clock = options_.clock.empty() ? ClockText(Device::Now()) : options_.clock;
  h.hostConfig = options_.hostConfigPath;
  for (auto& e : PlayerPrefs::All()) {
    if (e.isString) h.settings.push_back({e.key, e.stringValue});
    else h.settings.push_back({e.key, e.intValue});
  }
}

void GameRunner::StartRecording(Vector2 screen) {
  std::string path = options_.recordPath;
  if (path.empty()) {
    // The replays folder lies beside the settings database, so --prefs moves both.
    std::string prefs = options_.prefsPath.empty() ? PlayerPrefs::DefaultPath() : options_.prefsPath;
    std::string folder = (fs::path(prefs).parent_path() / "replays").string();
    // Asks for one less than the limit to make room for this run's file: 19 when kReplaysKept is
    // 20. A path given with --record skips the pruning.
    ReplayRecorder::Prune(folder, kReplaysKept - 1);
    path = ReplayRecorder::NewPath(folder);
  }
  replayStart_.screen = screen;
  // A recording that cannot start does not fail the run.
  if (recorder_.Start(path, replayStart_)) Log::Debug("replay: recording to " + path);
}

// The steps depend on their order: the replay's header comes before seed, script and settings, the
// settings are noted before a scene can change them, and the world exists before the renderer and
// the traces. Status starts at 1 for load faults and becomes 2 for a bad replay or script or an
// unwritable trace.
bool GameRunner::SetUp(int& status) {
  status = 1;
  std::vector<std::string> faults;
  if (!ProjectSettings::Get().Load(Assets::root() + "/project.json", faults)) {
    for (auto& f : faults) Log::Error(f);
    return false;
  }
  if (!options_.replayPath.empty() && !LoadReplay(status)) return false;
  // A headless run without a seed uses 1, so repeated runs draw the same random numbers. A seed
  // from --seed or the replay is already set and stays.
  if (!options_.seed)
    options_.seed = options_.headless ? 1 : static_cast<unsigned long long>(
                                                std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(*options_.seed);
  if (!options_.inputPath.empty() && !LoadScript(status)) return false;
  // Must follow LoadReplay: replay_ decides whether the player's database is opened at all.
  OpenSettings();
  if (WillRecord()) NoteReplayStart();

  // A headless run needs a window only to draw a screenshot, and then an offscreen one.
  bool wantWindow = !options_.headless || !options_.screenshotPath.empty();
  if (wantWindow) {
    WindowOptions wo;
    wo.title = "Brawl";
    wo.offscreen = options_.headless;
    wo.width = options_.width;
    wo.height = options_.height;
    std::string error;
    window_ = Window::Create(wo, &error);
    if (!window_) {
      Log::Error("cannot open a window: " + error);
      return false;
    }
  } else {
    Input::SetWindowSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  }
  // Replaces the size set above, because the window may not have got the recorded one.
  if (replay_) Input::SetWindowSize(replayScreen_);
  const Vector2 startScreen = Screen::size();

  Time::Reset();
  world_ = std::make_unique<World>();
  InstallGameServices(*world_, options_);
  if (window_) {
    renderer_ = &world_->service<Renderer>();
    std::string error;
    if (!renderer_->Initialise(*window_, &error)) {
      Log::Error("cannot start the renderer: " + error);
      return false;
    }
    // A person at a machine without a graphics card gets smooth frames; a headless picture is
    // always drawn whole, the same on every run.
    renderer_->options.adaptiveResolution = !options_.headless && renderer_->softwareDriver();
    interpolation_ = std::make_unique<BodyInterpolation>(*world_);
    renderer_->SetInterpolationSource(interpolation_.get());
    InstallDebugLineSource(*world_);
  }
  if (!options_.tracePath.empty()) {
    if (!trace_.Open(options_.tracePath, MakeTraceSource(*world_))) {
      Log::Error("cannot write the trace file " + options_.tracePath);
      status = 2;
      return false;
    }
  }
  if (!options_.watchTracePath.empty() && !watch_.Open(options_.watchTracePath, options_.watchNames)) {
    Log::Error("cannot write the watch trace file " + options_.watchTracePath);
    status = 2;
    return false;
  }
  auto& list = ProjectSettings::Get().buildList();
  // DefaultStartScene is asked only when the build list has entries; otherwise the name stays
  // empty.
  std::string scene = options_.scene.empty() ? (list.empty() ? std::string() : DefaultStartScene()) : options_.scene;
  if (WillRecord()) StartRecording(startScreen);
  if (!SceneManager::Get().LoadNow(scene)) return false;
  // A replay shown in a window takes its input from the file; the window's own is dropped.
  if (replay_ && window_) Input::SetFeedTap([this](const InputFeed&) { return !pumpingWindow_; });
  // Set only after every step has succeeded, since Frame ends the run on any other value.
  status = 0;
  return true;
}

// Delivers the events due by the given time, in list order. The loop stops at the first event that
// is not yet due, so the list must be sorted by time. An unusable target returns false with status
// 2, and the events after it are not delivered.
bool GameRunner::FeedScript(double until, int& status) {
  // A tap is pressed in one frame and let go in the next, so the game gets a frame with the
  // pointer down. The point is kept in reference units and converted again here, which keeps it
  // right if the screen has changed size in between.
  for (auto& [p, id] : pendingReleases_) Input::PushPointer({PointerInput::Type::Release, Canvas::ReferenceToScreen(p), id});
  pendingReleases_.clear();
  auto& events = script_.events;
  // The margin absorbs rounding in summed steps, so an event at 0.5 s is still delivered when the
  // sum comes to a hair less than 0.5.
  while (nextEvent_ < events.size() && events[nextEvent_].t <= until + 1e-9) {
    const ScriptEvent& ev = events[nextEvent_++];
    auto fail = [&](const std::string& why) {
      Log::Error(script_.Where(ev) + why);
      status = 2;
      return false;
    };
    if (ev.type == ScriptEvent::Type::Host) {
      HostMessage m = ev.host;
      m.source = script_.file + ":" + std::to_string(ev.line);
      // Recorded first, because the next line moves the message away.
      recorder_.RecordHostMessage(m);
      world_->service<HostBridge>().SendMessage(std::move(m));
      continue;
    }
    if (ev.isKey()) {
      Input::SetKey(ev.key, ev.type == ScriptEvent::Type::KeyDown);
      continue;
    }
    Vector2 ref;
    if (ev.position) {
      ref = *ev.position;
    } else {
      // Looked up when the event falls due, so the target may be an object created during the run.
      ScriptTarget target = MatchScriptTarget(*world_, ev.target);
      if (target.matches > 1)
        return fail(fmt::format("target {} is ambiguous: {} active objects carry that name (give its path)",
                                Quoted(ev.target), target.matches));
      if (!target.object) return fail("unknown target " + Quoted(ev.target));
      auto centre = world_->service<EventSystem>().ReferenceCentreOf(*target.object);
      if (!centre) return fail("target " + Quoted(ev.target) + " is not an interface element");
      ref = *centre;
    }
    Vector2 screen = Canvas::ReferenceToScreen(ref);
    const int id = engine::PointerOfFinger(ev.finger);
    switch (ev.type) {
      case ScriptEvent::Type::Tap:
        Input::PushPointer({PointerInput::Type::Press, screen, id});
        pendingReleases_.push_back({ref, id});
        break;
      case ScriptEvent::Type::Press: Input::PushPointer({PointerInput::Type::Press, screen, id}); break;
      case ScriptEvent::Type::Move: Input::PushPointer({PointerInput::Type::Move, screen, id}); break;
      case ScriptEvent::Type::Release: Input::PushPointer({PointerInput::Type::Release, screen, id}); break;
      default: break;
    }
  }
  return true;
}

void GameRunner::FeedReplay(long frame) {
  // The window may have been resized under a replay: the game still sees the recorded screen.
  if (Screen::size() != replayScreen_) Input::Apply({InputFeed::Kind::WindowSize, 0, false, {}, replayScreen_, {}});
  // Frames count from 1 and the vector from 0, so frame 1 reads frames[0]. Frame has already
  // refused numbers past the end.
  const ReplayFrame& recorded = replay_->frames[static_cast<size_t>(frame - 1)];
  for (const InputFeed& feed : recorded.input) {
    // A recorded resize becomes the size to hold from now on; without this the check above would
    // undo it on the next frame.
    if (feed.kind == InputFeed::Kind::WindowSize) replayScreen_ = feed.vector;
    Input::Apply(feed);
  }
  for (const HostMessage& m : recorded.host) world_->service<HostBridge>().SendMessage(m);
}

bool GameRunner::ShouldStop(long frame, double elapsed) const {
  if (replay_ && frame >= static_cast<long>(replay_->frames.size())) return true;
  if (options_.frames && frame >= *options_.frames) return true;
  // Elapsed time is a sum of rounded steps: ten steps of 0.1 s give 0.9999999999999999, and the
  // margin lets that meet a limit of 1 second.
  if (options_.seconds && elapsed >= *options_.seconds - 1e-9) return true;
  return false;
}

// Called between Render and Present, so it captures the frame just drawn. False means only that
// the file could not be written; a frame that needs no screenshot returns true.
bool GameRunner::AfterRender(long frame) {
  if (!renderer_ || options_.screenshotPath.empty() || frame != options_.screenshotFrame) return true;
  if (!renderer_->SaveScreenshot(options_.screenshotPath)) {
    Log::Error("cannot write the screenshot " + options_.screenshotPath);
    return false;
  }
  Log::Debug("screenshot written to " + options_.screenshotPath);
  return true;
}

// A replay uses its recorded steps even in a window, a headless run a fixed step (1/60 s at 60
// fps), and other runs the wall clock. The wall-clock branch moves last_, so call this once per
// frame: a second call would return almost nothing and the frame would lose its time.
double GameRunner::FrameDelta(long frame) {
  if (replay_) return replay_->frames[static_cast<size_t>(frame - 1)].dt;
  if (options_.headless) return 1.0 / std::max(1, options_.fps);
  auto now = std::chrono::steady_clock::now();
  double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return dt;
}

// A failed save turns only a 0 into 1; an earlier failure keeps its own status. Flush stands first
// in the condition, so it runs whatever the status is.
int GameRunner::FinishSettings(int status) {
  // Nothing the game set is dropped quietly: a store another program holds is waited for a while,
  // and what still could not be written is named (by Flush) and fails the run.
  if (!PlayerPrefs::Flush(kSettingsExitWaitSeconds) && status == 0) status = 1;
  PlayerPrefs::Close();
  return status;
}

bool GameRunner::Frame() {
  const long frame = ++frame_;
  // Guards a replay without frames, where FrameDelta would read past the end. Longer replays
  // normally end through ShouldStop on their last frame.
  if (replay_ && frame > static_cast<long>(replay_->frames.size())) return false;
  // Starts the clock at the first frame, so that loading time is not played as one long step.
  if (frame == 1) last_ = std::chrono::steady_clock::now();
  auto frameStart = std::chrono::steady_clock::now();
  double dt = FrameDelta(frame);
  World& world = *world_;
  world.BeginFrame();
  Input::BeginFrame();
  recorder_.BeginInput(dt);
  if (window_) {
    // The feed tap reads this flag: during a replay it drops what PumpEvents delivers and lets
    // FeedReplay's input through.
    pumpingWindow_ = true;
    bool open = window_->PumpEvents();
    pumpingWindow_ = false;
    if (!open) return false;
  }
  if (replay_) FeedReplay(frame);
  else if (!FeedScript(Time::realtimeSinceStartup + dt, status_)) return false;
  recorder_.EndInput();
  world.service<EventSystem>().Process();
  world.Simulate(static_cast<float>(dt));
  if (renderer_) {
    renderer_->Render();
    // The frame is still presented, traced and recorded; the status test further down then ends
    // the run.
    if (!AfterRender(frame)) status_ = 1;
    window_->Present();
  }
  trace_.WriteFrame(frame, Time::time, world.activeScene().name);
  watch_.WriteFrame(world, frame, Time::time);
  world.EndFrame();
  recorder_.EndFrame();
  elapsed_ += dt;
  if (status_ != 0) return false;
  if (ShouldStop(frame, elapsed_)) {
    // Tells Finish that the run reached its own end. The exits for a quit and for a finished
    // screenshot leave it false, so leftover targets are not checked there.
    reachedLimit_ = true;
    return false;
  }
  if (auto* host = world.findService<HostBridge>(); host && host->quitRequested()) return false;  // the host's quit
  // With neither --frames nor --seconds, a headless screenshot run ends at the wanted frame:
  // --at-frame 30 runs 30 frames. Otherwise the given limit decides.
  bool screenshotOnly = options_.headless && !options_.screenshotPath.empty() && !options_.frames && !options_.seconds;
  if (screenshotOnly && frame >= options_.screenshotFrame) return false;
  // A replay in a window runs at the pace it was recorded at.
  if (replay_ && !options_.headless)
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(dt)));
  return true;
}

int GameRunner::Finish() {
  // Only a run that went to its own end: a quit (the host's, or the window closed) leaves the rest of
  // a script unreached on purpose.
  if (status_ == 0 && reachedLimit_) CheckUnplayedTargets(status_);
  return FinishSettings(status_);
}

}  // namespace brawl::app
