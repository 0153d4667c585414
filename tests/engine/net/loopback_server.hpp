/*
 * Serves canned answers from its own threads. The constructor opens the listening socket and
 * starts the accept thread, which gives each connection a handler thread, so one held open does
 * not delay the next. A handler reads the request head, picks the answer by path and closes the
 * connection. mutex_ guards stopping_ and the growing handler list, and wake_ releases the held
 * connections when the destructor runs.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for tests. Each path gives one kind of answer.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 16);
    socklen_t len = sizeof addr;
    // The port was left 0 in the bind, so the system chose one; this reads back which.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    {
      // Set under the lock so that a /silent handler between testing the flag and going to sleep
      // cannot miss the wake-up.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    // Makes the accept call that the accept thread is blocked in return, so that the thread can be
    // joined.
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    // The accept thread is joined first because it alone adds handlers; after that the list can be
    // walked without the lock.
    acceptor_.join();
    for (auto& t : handlers_) t.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  /// A loopback port on which nothing listens.
  static int ClosedPort() {
    // Binds to a port the system picks, notes its number and closes the socket without ever
    // listening, so a connection there is refused.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
  }

  static constexpr const char* kGoodBody =
      R"({"code":"0","data":{"country":"中国","province":"浙江省","city":"杭州市","ip":"10.0.0.1","server_time":"1700000000"}})";

 private:
  void AcceptLoop() {
    for (;;) {
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      // Held over both the test and the insertion, so no handler is added once stopping_ is seen.
      std::lock_guard lock(mutex_);
      if (stopping_) {
        close(client);
        return;
      }
      handlers_.emplace_back([this, client] { Serve(client); });
    }
  }

  static std::string ReadRequestLine(int client) {
    std::string request;
    char buf[1024];
    // The head may arrive in several pieces, so it reads on to the blank line that ends it, or
    // until the client closes.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = read(client, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    return request.substr(0, request.find("\r\n"));
  }

  static void Send(int client, const std::string& text) { (void)!write(client, text.data(), text.size()); }

  static std::string Answer(int status, const std::string& body) {
    // The length is in bytes, as HTTP wants, so the Chinese text in a body counts right.
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }

  void Serve(int client) {
    std::string line = ReadRequestLine(client);
    // The spaces make the whole path match: "GET /good HTTP/1.1" fits, while "/good2" falls
    // through to the 404.
    if (line.find(" /good ") != std::string::npos) {
      Send(client, Answer(200, kGoodBody));
    } else if (line.find(" /wrong-field ") != std::string::npos) {
      Send(client, Answer(200, R"({"code":"0","data":{"province":"浙江省","city":42}})"));
    } else if (line.find(" /not-json ") != std::string::npos) {
      Send(client, Answer(200, "<html>gateway error</html>"));
    } else if (line.find(" /cut-short ") != std::string::npos) {
      // Promises 500 bytes, sends 8 and then closes.
      Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{\"code\":");
    } else if (line.find(" /server-error ") != std::string::npos) {
      Send(client, Answer(500, "{}"));
    } else if (line.find(" /silent ") != std::string::npos) {
      std::unique_lock lock(mutex_);  // hold the connection open without answering
      // Waiting gives up mutex_, so other connections are still accepted meanwhile.
      wake_.wait(lock, [this] { return stopping_; });
    } else {
      Send(client, Answer(404, ""));
    }
    close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread acceptor_;
  std::vector<std::thread> handlers_;
};
