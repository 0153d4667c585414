/*
 * Plays each match in a forked child and brings its outcome back to the parent as text through a
 * pipe. RunTimedMatches forks and keeps the table of running children; RunChild plays, encodes,
 * writes and exits, while Collect reads, reaps and decodes. Each child carries the index of its
 * setup, so results keep the setups' order whichever finishes first. A field added to Encode must
 * be added to Decode at the same position, since the text carries no names.
 */
#include "bench/match_pool.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace brawl::bench {

namespace {

using bot::Elimination;
using bot::MatchOutcome;
using bot::MatchSetup;

std::string Encode(const TimedOutcome& timed) {
  const MatchOutcome& o = timed.match;
  const engine::PhysicsStepTimes& t = timed.physics;
  std::ostringstream s;
  // Seventeen significant digits bring a double back exactly.
  s.precision(17);
  // The number of eliminations goes last here, because Decode needs it before the records: a count
  // of 2 is followed by eight values.
  s << o.loaded << ' ' << o.started << ' ' << o.ended << ' ' << o.playSeconds << ' ' << o.simulatedSeconds << ' '
    << o.wallSeconds << ' ' << o.medianFrameSeconds << ' ' << o.fighters << ' ' << o.fightersLeft << ' ' << o.playerPlace << ' '
    << o.playerEliminations << ' ' << o.playerOutSeconds << ' ' << o.strikes << ' ' << o.eliminations.size();
  for (const Elimination& e : o.eliminations) s << ' ' << e.number << ' ' << e.atSeconds << ' ' << e.heldRecently << ' ' << e.heldBeforeFall;
  s << ' ' << t.stepSeconds << ' ' << t.bulletSeconds << ' ' << t.callbackSeconds << ' ' << t.steps;
  return s.str();
}

TimedOutcome Decode(const std::string& text) {
  std::istringstream s(text);
  TimedOutcome timed;
  MatchOutcome& o = timed.match;
  engine::PhysicsStepTimes& t = timed.physics;
  size_t count = 0;
  s >> o.loaded >> o.started >> o.ended >> o.playSeconds >> o.simulatedSeconds >> o.wallSeconds >> o.medianFrameSeconds >> o.fighters >>
      o.fightersLeft >> o.playerPlace >> o.playerEliminations >> o.playerOutSeconds >> o.strikes >> count;
  // Testing the stream as well ends the loop at the first failed read, whatever the count says,
  // and a half-read record is not added.
  for (size_t i = 0; s && i < count; ++i) {
    Elimination e;
    s >> e.number >> e.atSeconds >> e.heldRecently >> e.heldBeforeFall;
    if (s) o.eliminations.push_back(e);
  }
  s >> t.stepSeconds >> t.bulletSeconds >> t.callbackSeconds >> t.steps;
  return s || s.eof() ? timed : TimedOutcome{};
}

/// Runs one match in this (child) process and writes its outcome to `fd`.
[[noreturn]] void RunChild(MatchSetup setup, int fd) {
  std::filesystem::path dir;
  if (setup.prefsPath.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brawl-match-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    setup.prefsPath = (dir / "settings.db").string();
  }
  // The fork copied the parent's totals; without the reset they would be counted into this match.
  engine::PhysicsWorld::processStepTimes() = {};
  TimedOutcome timed;
  timed.match = bot::RunHeadlessMatch(setup);
  timed.physics = engine::PhysicsWorld::processStepTimes();
  std::string text = Encode(timed);
  if (!dir.empty()) std::filesystem::remove_all(dir);
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write may take only part of the text, so the loop goes on from where it stopped.
    ssize_t n = write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  close(fd);
  // Leave without the benchmark library's and the engine's exit-time work: the parent owns those.
  _exit(0);
}

struct Child {
  size_t index;
  int fd;
};

TimedOutcome Collect(const Child& child, pid_t pid) {
  std::string text;
  char buffer[4096];
  // Reads until end of file, which comes once no process holds the write end open.
  for (ssize_t n; (n = read(child.fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(child.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal or exiting with an error yields a default outcome, whatever it had
  // written.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return Decode(text);
}

}  // namespace

int MatchJobs() {
  if (const char* env = std::getenv("BRAWL_BENCH_JOBS")) {
    // Text that isn't a number gives 0 and, like zero or a negative value, falls through to the
    // core count.
    int n = std::atoi(env);
    if (n > 0) return n;
  }
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(cores == 0 ? 1 : cores);
}

std::vector<MatchOutcome> RunMatches(const std::vector<MatchSetup>& setups, int jobs) {
  std::vector<MatchOutcome> results;
  for (TimedOutcome& timed : RunTimedMatches(setups, jobs)) results.push_back(std::move(timed.match));
  return results;
}

std::vector<TimedOutcome> RunTimedMatches(const std::vector<MatchSetup>& setups, int jobs) {
  // Sized up front, so a setup whose pipe or fork fails keeps its default outcome.
  std::vector<TimedOutcome> results(setups.size());
  std::map<pid_t, Child> running;
  auto collectOne = [&] {
    int status = 0;
    // Wait for whichever child finishes first, without reaping it, then read it out whole (an outcome
    // is a few hundred bytes, far less than a pipe holds, so a child never waits on its reader).
    siginfo_t info{};
    // WNOWAIT leaves the child's status in place for the waitpid in Collect. A false return means
    // there is nothing to wait for, and ends the calling loops.
    if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) return false;
    auto it = running.find(info.si_pid);
    if (it == running.end()) {
      waitpid(info.si_pid, &status, 0);  // not one of ours
      return true;
    }
    results[it->second.index] = Collect(it->second, it->first);
    running.erase(it);
    return true;
  };
  for (size_t i = 0; i < setups.size(); ++i) {
    // A limit below 1 counts as 1. With a limit of 2, the third setup waits here until one child
    // is collected.
    while (static_cast<int>(running.size()) >= std::max(1, jobs))
      if (!collectOne()) break;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) continue;
    // Output still buffered would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      RunChild(setups[i], pipeFds[1]);
    }
    // Must come before Collect reads, or the parent's own write end would keep end of file from
    // arriving; closing it before the next fork also keeps later children from inheriting it.
    close(pipeFds[1]);
    if (pid < 0) {
      close(pipeFds[0]);
      continue;
    }
    running[pid] = {i, pipeFds[0]};
  }
  // Collects the children still running after the last fork.
  while (!running.empty())
    if (!collectOne()) break;
  return results;
}

}  // namespace brawl::bench
