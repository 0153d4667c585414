/*
 * Runs many libcurl transfers on one thread around a multi handle. Other threads touch only the
 * lists and stopping_, under mutex_, and then wake the loop; Run swaps new jobs and cancels into
 * its own vectors, so curl works without the lock held. The running list owns the transfers, and
 * each way out of it (completion, cancel, shutdown) takes the easy handle off the multi handle,
 * frees it and deletes the transfer.
 */
#include "engine/net/http_worker.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace engine {

void HttpWorker::InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

}  // namespace

// Lives on the heap at a fixed address, because curl keeps pointers to it and to its error buffer
// until the easy handle is freed.
struct HttpWorker::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  std::string body;
  size_t maxBodyBytes = 0;
  // Tells a stop at the size limit from a genuine write error, which curl reports with the same
  // code.
  bool cutOff = false;
  char error[CURL_ERROR_SIZE] = {};

  // Keeps the body up to its limit; past it the transfer stops (curl fails it) and the start is kept.
  static size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (t->body.size() + bytes > t->maxBodyBytes) {
      // With a limit of 10 and 8 bytes held, a block of 5 adds 2. Returning 0 instead of 5 makes
      // curl end the transfer; a body of exactly 10 is not cut.
      t->body.append(data, t->maxBodyBytes - t->body.size());
      t->cutOff = true;
      return 0;
    }
    t->body.append(data, bytes);
    return bytes;
  }
};

// thread_ is the last member declared, so the mutex, the lists and multi_ are ready before Run
// starts.
HttpWorker::HttpWorker() : multi_(curl_multi_init()), thread_([this] { Run(); }) {}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  // The thread uses multi_ until it ends, so the join must come before the cleanup.
  thread_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void HttpWorker::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  Wake();
}

void HttpWorker::Cancel(uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    cancels_.push_back(id);
  }
  Wake();
}

std::vector<HttpWorker::Finished> HttpWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

size_t HttpWorker::finishedCount() const {
  std::lock_guard lock(mutex_);
  return finished_.size();
}

void HttpWorker::StartTransfers(std::vector<Job>& jobs, std::vector<Transfer*>& running) {
  for (Job& job : jobs) {
    auto* t = new Transfer;
    t->id = job.id;
    t->maxBodyBytes = job.maxBodyBytes;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.timeoutMs);
    // Keeps curl from using signals for time-outs, which is unsuitable off the main thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "brawl-engine/1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Append);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // Lets CollectDone get from a finished easy handle back to its transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    running.push_back(t);
  }
  jobs.clear();
}

void HttpWorker::CancelTransfers(std::vector<uint64_t>& ids, std::vector<Transfer*>& running) {
  for (uint64_t id : ids) {
    auto it = std::find_if(running.begin(), running.end(), [id](Transfer* t) { return t->id == id; });
    // The transfer may have finished already; its answer is then in finished_ and is not removed
    // here.
    if (it == running.end()) continue;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
    curl_easy_cleanup((*it)->easy);
    delete *it;
    running.erase(it);
  }
  ids.clear();
}

void HttpWorker::CollectDone(std::vector<Transfer*>& running) {
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    Finished done{t->id, {}};
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &done.response.status);
    done.response.body = std::move(t->body);
    // Read before the handle is removed below, which invalidates msg.
    CURLcode result = msg->data.result;
    // Checked first, because a cut-off transfer also carries a curl error that would hide the real
    // cause.
    if (t->cutOff) {
      done.response.truncated = true;
      done.response.error = "the answer is larger than " + std::to_string(t->maxBodyBytes) + " bytes; cut off";
    } else if (result != CURLE_OK) {
      // curl may leave the buffer empty, so the general text for the code stands in.
      done.response.error = t->error[0] ? t->error : curl_easy_strerror(result);
      done.response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    } else if (done.response.status >= 400) {
      done.response.error = "HTTP " + std::to_string(done.response.status);
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    running.erase(std::remove(running.begin(), running.end(), t), running.end());
    delete t;
    AddFinished(std::move(done));
  }
}

void HttpWorker::AddFinished(Finished done) {
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(done));
}

void HttpWorker::Run() {
  std::vector<Transfer*> running;
  std::vector<Job> jobs;
  std::vector<uint64_t> cancels;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      jobs.swap(incoming_);
      cancels.swap(cancels_);
    }
    // Starting comes before cancelling, so a job submitted and cancelled between two passes is
    // found in running.
    StartTransfers(jobs, running);
    CancelTransfers(cancels, running);
    int active = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &active);
    CollectDone(running);
    // Sleeps until there is socket activity, a wake-up or a second has passed. A wake-up sent
    // before this call still ends it at once, so a job queued during the pass does not wait.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 1000, nullptr);
  }
  // These transfers end without a Finished entry.
  for (Transfer* t : running) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    delete t;
  }
}

}  // namespace engine
