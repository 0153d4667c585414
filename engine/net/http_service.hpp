#pragma once
// HTTP GET off the game thread. Get returns at once; the transfer runs on a worker thread; its result
// is delivered on the game thread, to the callback and to the request handle, when the world polls
// (each frame just before rendering, or whenever DeliverCompleted is called).
//
//   auto& http = world.service<HttpService>();
//   http.Get(url, 2.0f, [](const HttpResponse& r) { if (r.ok()) Use(r.body); });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/net/http_response.hpp"
#include "engine/scene/world.hpp"

namespace engine {

class HttpWorker;

/// A request in flight or finished; cheap to copy. Reads only on the game thread.
class HttpRequest {
 public:
  struct State {
    bool done = false;
    HttpResponse response;
  };
  HttpRequest() = default;
  explicit HttpRequest(uint64_t id, std::shared_ptr<State> state) : id_(id), state_(std::move(state)) {}
  bool done() const { return state_ && state_->done; }
  /// Valid once done().
  const HttpResponse& response() const { return state_->response; }
  uint64_t id() const { return id_; }
  explicit operator bool() const { return state_ != nullptr; }

 private:
  uint64_t id_ = 0;
  std::shared_ptr<State> state_;
};

class HttpService : public WorldService {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  static constexpr float kDefaultTimeoutSeconds = 30.0f;
  /// Answers longer than this are cut off unless a request allows less.
  static constexpr size_t kMaxBodyBytes = 32u << 20;

  explicit HttpService(World&);
  /// Aborts transfers still running; their callbacks never run.
  ~HttpService() override;

  /// Starts a GET of an http or https URL. A time-out of 0 or less means the default. The whole
  /// transfer, connection included, must finish within the time-out. An answer longer than
  /// `maxBodyBytes` (at most kMaxBodyBytes) stops the transfer: the response keeps its start, with
  /// `truncated` set and an error.
  HttpRequest Get(const std::string& url, float timeoutSeconds, Callback onDone = {},
                  size_t maxBodyBytes = kMaxBodyBytes);
  /// Drops a request: its callback will not run and the handle never becomes done.
  void Cancel(const HttpRequest& request);
  /// Runs the callbacks of every finished request. Game thread only.
  void DeliverCompleted();
  /// Requests started and not yet delivered or cancelled.
  size_t pendingCount() const { return pending_.size(); }
  /// Requests that have finished on the worker and wait for delivery.
  size_t awaitingDelivery() const;

  void BeforeRender() override { DeliverCompleted(); }

 private:
  struct Pending {
    std::shared_ptr<HttpRequest::State> state;
    Callback onDone;
  };
  HttpWorker& worker();

  std::unique_ptr<HttpWorker> worker_;  // started with the first request
  std::unordered_map<uint64_t, Pending> pending_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
