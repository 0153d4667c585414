#pragma once
// Another process that holds a settings store's write lock, as a second copy of the game or a tool
// would: it opens the file, begins an immediate transaction and keeps it until released (or until it
// has held it `holdSeconds`), then commits and exits.

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class StoreLockHolder {
 public:
  explicit StoreLockHolder(const std::string& path, double holdSeconds = 3600) {
    signal(SIGPIPE, SIG_IGN);  // releasing a holder that already let go writes to a closed pipe
    int ack[2], release[2];
    if (pipe(ack) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ack[0]);
      close(release[1]);
      sqlite3* db = nullptr;
      if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(3);
      sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
      if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
      char held = 1;
      if (write(ack[1], &held, 1) != 1) _exit(5);
      pollfd wait{release[0], POLLIN, 0};
      poll(&wait, 1, static_cast<int>(holdSeconds * 1000));
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(ack[1]);
    close(release[0]);
    releaseFd_ = release[1];
    char held = 0;
    holding_ = read(ack[0], &held, 1) == 1;
    close(ack[0]);
  }
  ~StoreLockHolder() { Release(); }
  StoreLockHolder(const StoreLockHolder&) = delete;
  StoreLockHolder& operator=(const StoreLockHolder&) = delete;

  /// True once the other process holds the lock.
  bool holding() const { return holding_; }
  /// Lets go of the lock and waits for the process to end.
  void Release() {
    if (pid_ <= 0) return;
    char go = 1;
    if (write(releaseFd_, &go, 1) != 1) {}
    close(releaseFd_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int releaseFd_ = -1;
  bool holding_ = false;
};
