/*
 * Checks HttpService end to end against a LoopbackServer in the same process, and JsonReader on
 * literal texts. A request starts with Get, finishes on a worker thread and reaches its callback
 * and its HttpRequest handle during World::Frame, so the tests run frames to see results. The
 * cases pin down how success, HTTP errors, broken transfers, time-outs, size limits and cancelling
 * each show to the caller. The JSON tests need no running server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/http_service.hpp"
#include "engine/net/json_reader.hpp"
#include "loopback_server.hpp"

using namespace engine;

namespace {

// Runs frames until the request is delivered. The bound only keeps a broken client from hanging the
// suite; every request here ends by its own time-out long before it.
bool RunUntilDone(World& world, const HttpRequest& request) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!request.done() && std::chrono::steady_clock::now() < giveUp) {
    // Delivery happens inside Frame, so sleeping alone would never turn done() true.
    world.Frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return request.done();
}

class HttpServiceTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order: the world goes first, while the server is still there
  // for requests left open. http must come after world, which it is taken from.
  LoopbackServer server;
  World world;
  HttpService& http = world.service<HttpService>();
};

TEST_F(HttpServiceTest, CompletionsCarryStatusBodyAndError) {
  struct Case {
    std::string url;
    long status;
    bool ok;
    bool timedOut;
    const char* errorMentions;
  };
  // A status of 200 is not enough for ok(): /cut-short delivers its status line but not the body
  // it promised. Status 0 means no status line ever came, as with a time-out or a refused
  // connection. "onnect" matches the word with a capital or a small c.
  const Case cases[] = {
      {server.Url("/good"), 200, true, false, ""},
      {server.Url("/server-error"), 500, false, false, "HTTP 500"},
      {server.Url("/missing"), 404, false, false, "HTTP 404"},
      {server.Url("/cut-short"), 200, false, false, "transfer closed"},
      {server.Url("/silent"), 0, false, true, "timed out"},
      {"http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/", 0, false, false, "onnect"},
      {"file:///etc/hostname", 0, false, false, "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    int calls = 0;
    HttpResponse seen;
    HttpRequest request = http.Get(c.url, 0.5f, [&](const HttpResponse& r) {
      ++calls;
      seen = r;
    });
    ASSERT_TRUE(RunUntilDone(world, request));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.status, c.status);
    EXPECT_EQ(seen.ok(), c.ok) << seen.error;
    EXPECT_EQ(seen.timedOut, c.timedOut);
    EXPECT_NE(seen.error.find(c.errorMentions), std::string::npos) << seen.error;
    // The handle and the callback must give the same result.
    EXPECT_EQ(request.response().body, seen.body);
  }
  // Failed and timed-out requests must leave the pending list just as good ones do.
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpServiceTest, AnAnswerLongerThanTheRequestAllowsIsCutOffAndNeverTakenAsWhole) {
  struct Case {
    size_t limit;
    // The limit is inclusive: one byte less than the body cuts it off, exactly its size does not.
    bool truncated;
  } cases[] = {{16, true}, {std::string(LoopbackServer::kGoodBody).size() - 1, true},
               {std::string(LoopbackServer::kGoodBody).size(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    HttpRequest request = http.Get(server.Url("/good"), 2.0f, {}, c.limit);
    ASSERT_TRUE(RunUntilDone(world, request));
    const HttpResponse& r = request.response();
    EXPECT_EQ(r.truncated, c.truncated);
    EXPECT_EQ(r.ok(), !c.truncated) << r.error;
    // A cut-off body keeps its first limit bytes, 16 in the first case, but ok() is false so that
    // no caller takes it for the whole answer.
    EXPECT_EQ(r.body, std::string(LoopbackServer::kGoodBody).substr(0, c.limit));
    if (c.truncated) {
      EXPECT_NE(r.error.find("cut off"), std::string::npos) << r.error;
    }
  }
}

TEST_F(HttpServiceTest, CallbacksRunOnTheGameThreadDuringAFrame) {
  // A default id equals that of no running thread, so the last check cannot pass unless the
  // callback set it.
  std::thread::id callbackThread;
  bool called = false;
  http.Get(server.Url("/good"), 5.0f, [&](const HttpResponse& r) {
    called = true;
    callbackThread = std::this_thread::get_id();
    EXPECT_EQ(r.body, LoopbackServer::kGoodBody);
  });
  while (http.awaitingDelivery() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(called) << "finished on the worker, but not delivered outside a frame";
  world.Frame(1.0f / 60);
  EXPECT_TRUE(called);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(HttpServiceTest, RequestsRunSideBySide) {
  // Run one after the other, the silent request would use up its 3 s and be done before the quick
  // one finished.
  HttpRequest slow = http.Get(server.Url("/silent"), 3.0f);
  HttpRequest quick = http.Get(server.Url("/good"), 3.0f);
  ASSERT_TRUE(RunUntilDone(world, quick));
  EXPECT_FALSE(slow.done()) << "a request waiting on a silent server does not hold up another";
  http.Cancel(slow);
}

TEST(HttpServiceLifetime, CancelledAndAbandonedRequestsNeverCallBack) {
  // The server and the counter are declared outside the block so that both outlive the world; a
  // late callback would still have a valid counter to raise.
  LoopbackServer server;
  int calls = 0;
  {
    World world;
    auto& http = world.service<HttpService>();
    HttpRequest cancelled = http.Get(server.Url("/good"), 5.0f, [&](const HttpResponse&) { ++calls; });
    http.Cancel(cancelled);
    // With 30 s to run, this request cannot time out within the block; it is the end of the world
    // that drops it.
    http.Get(server.Url("/silent"), 30.0f, [&](const HttpResponse&) { ++calls; });
    for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60);
    // Cancelling does not make a request done, so code that waits on done() must not wait for a
    // cancelled one.
    EXPECT_FALSE(cancelled.done());
  }  // the world ends with the silent request still open
  EXPECT_EQ(calls, 0);
}

TEST(JsonReader, ReadsRecordsAndNamesTheFirstBadField) {
  struct Case {
    const char* text;
    const char* error;  // "" when the record reads cleanly
  };
  const Case cases[] = {
      {LoopbackServer::kGoodBody, ""},
      {R"({"code":"0","data":{"province":"浙江省","city":42}})", R"(field "data.city": expected a string, got a number)"},
      {R"({"code":"0"})", R"(field "data": missing)"},
      {R"({"code":7,"data":{"city":"x","province":"y"}})", R"(field "code": expected a string, got a number)"},
      {R"({"code":"0","data":[]})", R"(field "data": expected an object, got an array)"},
      {"<html>", "not JSON"},
      {R"({"code":"0","lat":5E5555555555555555555551})", "not JSON"},  // a number no double holds
      {"", "not JSON"},
      {R"("just text")", "expected an object, got a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JsonReader root = JsonReader::Parse(c.text);
    // Every field is read without checking in between, because a reader keeps its first error.
    // With {"code":"0"}, Object reports "data" missing, and the two String calls on the absent
    // object leave that message as it is. Errors met in the child reader show on root, with the
    // path from the root, as in "data.city".
    std::string code = root.String("code");
    JsonReader data = root.Object("data");
    std::string province = data.String("province");
    std::string city = data.String("city");
    EXPECT_EQ(root.ok(), std::string(c.error).empty());
    EXPECT_NE(root.error().find(c.error), std::string::npos) << root.error();
    if (root.ok()) {
      EXPECT_EQ(city, "杭州市");
    }
  }
}

TEST(JsonReader, OptionalFieldsArraysAndIntegers) {
  // A null field takes the default just as an absent one does. For integers the value counts, not
  // the spelling: 2.0 reads as 2, while 2.5 is an error.
  JsonReader root = JsonReader::Parse(R"({"items":[{"id":1},{"id":2.0},{"id":2.5}],"name":null,"big":1e12})");
  EXPECT_EQ(root.StringOr("name", "none"), "none");
  EXPECT_EQ(root.IntOr("absent", 7), 7);
  JsonReader items = root.Array("items");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items.At(0).Int("id"), 1);
  EXPECT_EQ(items.At(1).Int("id"), 2);
  // Checked before the bad element is read, since the error stays once it is set.
  EXPECT_TRUE(root.ok());
  items.At(2).Int("id");
  EXPECT_EQ(root.error(), R"(field "items[2].id": expected an integer, got a number)");
  // A fresh reader is needed here: root already holds the error from items[2].
  JsonReader again = JsonReader::Parse(R"({"big":1e12})");
  again.Int("big");
  EXPECT_FALSE(again.ok()) << "too large for an int";
}

}  // namespace
