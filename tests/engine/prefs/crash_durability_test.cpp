#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "temp_dir.hpp"

using namespace engine;

namespace {

// The writer: commits increasing values and acknowledges each commit on the pipe, until killed.
[[noreturn]] void RunWriter(const std::string& path, int ackFd) {
  if (!PlayerPrefs::Open(path)) _exit(3);
  for (int n = PlayerPrefs::GetInt("counter") + 1;; ++n) {
    PlayerPrefs::SetInt("counter", n);
    PlayerPrefs::SetString("label", "第" + std::to_string(n) + "次");
    for (int k = 0; k < 20; ++k) PlayerPrefs::SetInt("filler" + std::to_string(k), n * k);
    if (!PlayerPrefs::Commit()) _exit(5);  // only a commit that returned true is acknowledged
    if (write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
  }
}

// Reads acknowledgements until `wanted` arrived; returns the last one seen.
int AwaitAcks(int fd, int wanted) {
  int last = 0;
  for (int got = 0; got < wanted; ++got)
    if (read(fd, &last, sizeof last) != sizeof last) break;
  return last;
}

// After the kill the pipe may still hold acknowledgements written just before it.
int DrainAcks(int fd, int last) {
  int n;
  while (read(fd, &n, sizeof n) == sizeof n) last = n;
  return last;
}

TEST(PlayerPrefsCrash, KillingAWriterAtRandomMomentsLosesNothingAcknowledged) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int acknowledged = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    close(fds[1]);
    int last = AwaitAcks(fds[0], std::uniform_int_distribution<int>(1, 150)(rng));
    // Land the kill anywhere in the next commit, not only right after an acknowledgement.
    usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    last = DrainAcks(fds[0], last);
    close(fds[0]);
    ASSERT_GT(last, acknowledged) << "the writer made progress";
    acknowledged = last;

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Errors().empty()) << "the file stays healthy: " << log.Errors()[0];
    int counter = PlayerPrefs::GetInt("counter");
    // The kill may land after a commit but before its acknowledgement: one more is fine.
    EXPECT_GE(counter, acknowledged);
    EXPECT_LE(counter, acknowledged + 1);
    EXPECT_EQ(PlayerPrefs::GetString("label"), "第" + std::to_string(counter) + "次") << "one commit, all or nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("filler19"), counter * 19);
    acknowledged = counter;
    PlayerPrefs::Close();
  }
}

}  // namespace
