#pragma once
// The thread that runs HTTP transfers (libcurl's multi interface: many at once, one thread). Jobs go
// in from the game thread; finished ones wait in a list until the game thread takes them. In the browser
// (http_worker_web.cpp) the page's fetch runs them instead, and there is no thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_response.hpp"

namespace engine {

class HttpWorker {
 public:
  struct Job {
    uint64_t id;
    std::string url;
    long timeoutMs;
    size_t maxBodyBytes;
  };
  struct Finished {
    uint64_t id;
    HttpResponse response;
  };

  /// Prepares the platform's HTTP once per process, before the first worker (the game thread calls it).
  static void InitOnce();

  HttpWorker();
  /// Aborts every transfer still running and joins the thread.
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(Job job);
  void Cancel(uint64_t id);
  std::vector<Finished> TakeFinished();
  /// Adds a transfer's end to the finished list (the transfer's side calls it).
  void AddFinished(Finished done);
  size_t finishedCount() const;

 private:
  struct Transfer;
  void Run();
  void StartTransfers(std::vector<Job>& jobs, std::vector<Transfer*>& running);
  void CancelTransfers(std::vector<uint64_t>& ids, std::vector<Transfer*>& running);
  void CollectDone(std::vector<Transfer*>& running);
  void Wake();

  void* multi_;  // CURLM*
  mutable std::mutex mutex_;
  std::vector<Job> incoming_;
  std::vector<uint64_t> cancels_;
  std::vector<Finished> finished_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
