// HTTP transfers in the browser: the page's fetch runs them (many at once, none blocking the game), and
// each one ends by handing its answer back here, on the game's thread, into the finished list that the
// service delivers from. The rules are the desktop's: http and https only, the time-out covers the whole
// transfer, an answer longer than the request's limit is cut off there (its start kept), "HTTP <status>"
// for 400 and above with the body kept. The browser itself follows redirects and unpacks compressed
// answers.

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/net/http_worker.hpp"

namespace engine {

// Starts a fetch; on its end calls _brawl_http_finished(worker, id, status, body, length, error, timedOut,
// truncated).
EM_JS(void, brawl_http_start, (void* worker, double id, const char* url, double timeoutMs, double maxBytes), {
  const transfers = Module.brawlHttp || (Module.brawlHttp = new Map());
  const key = worker + ":" + id;
  const controller = new AbortController();
  let timedOut = false;
  let truncated = false;
  const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
  transfers.set(key, controller);
  const finish = (status, bytes, error) => {
    clearTimeout(timer);
    if (transfers.get(key) !== controller) return; /* cancelled, or the worker is gone */
    transfers.delete(key);
    const body = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, body);
    const errorText = allocateUTF8(error);
    _brawl_http_finished(worker, id, status, body, bytes.length, errorText, timedOut ? 1 : 0, truncated ? 1 : 0);
    _free(body);
    _free(errorText);
  };
  const fail = (e) => {
    const why = timedOut ? "timed out after " + timeoutMs + " ms" : (e && e.message ? e.message : String(e));
    finish(0, new Uint8Array(0), why || "the request failed");
  };
  fetch(UTF8ToString(url), {signal: controller.signal, redirect: "follow"}).then((response) => {
    const chunks = [];
    let total = 0;
    const reader = response.body ? response.body.getReader() : null;
    const done = () => {
      const bytes = new Uint8Array(total);
      let at = 0;
      chunks.forEach((c) => { bytes.set(c, at); at += c.length; });
      const error = truncated ? "the answer is larger than " + maxBytes + " bytes; cut off"
                  : response.status >= 400 ? "HTTP " + response.status : "";
      finish(response.status, bytes, error);
    };
    const pump = () => {
      if (!reader) return Promise.resolve();
      return reader.read().then((part) => {
        if (part.done) return;
        if (total + part.value.length > maxBytes) {
          chunks.push(part.value.subarray(0, maxBytes - total));
          total = maxBytes;
          truncated = true;
          controller.abort();
          return;
        }
        total += part.value.length;
        chunks.push(part.value);
        return pump();
      });
    };
    return pump().then(done);
  }).catch(fail);
});

EM_JS(void, brawl_http_cancel, (void* worker, double id), {
  const transfers = Module.brawlHttp;
  const key = worker + ":" + id;
  if (!transfers || !transfers.has(key)) return;
  const controller = transfers.get(key);
  transfers.delete(key);
  controller.abort();
});

EM_JS(void, brawl_http_cancel_all, (void* worker), {
  const transfers = Module.brawlHttp;
  if (!transfers) return;
  const mine = [];
  transfers.forEach((controller, key) => { if (key.startsWith(worker + ":")) mine.push(key); });
  mine.forEach((key) => {
    const controller = transfers.get(key);
    transfers.delete(key);
    controller.abort();
  });
});

extern "C" EMSCRIPTEN_KEEPALIVE void brawl_http_finished(HttpWorker* worker, double id, int status, const char* body,
                                                         int length, const char* error, int timedOut, int truncated) {
  HttpWorker::Finished done{static_cast<uint64_t>(id), {}};
  done.response.status = status;
  done.response.body.assign(body, static_cast<size_t>(length));
  done.response.error = error;
  done.response.timedOut = timedOut != 0;
  done.response.truncated = truncated != 0;
  worker->AddFinished(std::move(done));
}

void HttpWorker::InitOnce() {}

HttpWorker::HttpWorker() : multi_(nullptr) {}

HttpWorker::~HttpWorker() { brawl_http_cancel_all(this); }

void HttpWorker::Submit(Job job) {
  bool web = job.url.rfind("http://", 0) == 0 || job.url.rfind("https://", 0) == 0;
  if (!web) {
    Finished refused{job.id, {}};
    refused.response.error = "Protocol not supported: only http and https URLs are fetched";
    AddFinished(std::move(refused));
    return;
  }
  brawl_http_start(this, static_cast<double>(job.id), job.url.c_str(), static_cast<double>(job.timeoutMs),
                   static_cast<double>(job.maxBodyBytes));
}

void HttpWorker::Cancel(uint64_t id) {
  brawl_http_cancel(this, static_cast<double>(id));
  std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
}

std::vector<HttpWorker::Finished> HttpWorker::TakeFinished() { return std::exchange(finished_, {}); }

void HttpWorker::AddFinished(Finished done) { finished_.push_back(std::move(done)); }

size_t HttpWorker::finishedCount() const { return finished_.size(); }

}  // namespace engine
