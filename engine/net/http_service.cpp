/*
 * Ties each request's id to its callback and shared state in pending_, and passes the transfer to
 * a worker created on first use. DeliverCompleted matches finished answers back by id. Cancel
 * erases the entry, so an answer that had already finished finds no match and is dropped.
 */
#include "engine/net/http_service.hpp"

#include <algorithm>
#include <cmath>

#include "engine/net/http_worker.hpp"

namespace engine {

HttpService::HttpService(World&) { HttpWorker::InitOnce(); }

HttpService::~HttpService() = default;

HttpWorker& HttpService::worker() {
  if (!worker_) worker_ = std::make_unique<HttpWorker>();
  return *worker_;
}

HttpRequest HttpService::Get(const std::string& url, float timeoutSeconds, Callback onDone, size_t maxBodyBytes) {
  if (timeoutSeconds <= 0.0f) timeoutSeconds = kDefaultTimeoutSeconds;
  uint64_t id = nextId_++;
  auto state = std::make_shared<HttpRequest::State>();
  pending_.emplace(id, Pending{state, std::move(onDone)});
  worker().Submit({id, url, std::lround(timeoutSeconds * 1000.0f), std::min(maxBodyBytes, kMaxBodyBytes)});
  return HttpRequest(id, state);
}

void HttpService::Cancel(const HttpRequest& request) {
  if (pending_.erase(request.id()) && worker_) worker_->Cancel(request.id());
}

size_t HttpService::awaitingDelivery() const { return worker_ ? worker_->finishedCount() : 0; }

void HttpService::DeliverCompleted() {
  if (!worker_) return;
  for (auto& finished : worker_->TakeFinished()) {
    auto it = pending_.find(finished.id);
    if (it == pending_.end()) continue;  // cancelled after it finished
    Pending p = std::move(it->second);
    // The entry leaves the map before the callback runs, since the callback may call Get or Cancel
    // and change pending_.
    pending_.erase(it);
    p.state->response = std::move(finished.response);
    p.state->done = true;
    if (p.onDone) p.onDone(p.state->response);
  }
}

}  // namespace engine
