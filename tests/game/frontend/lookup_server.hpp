#pragma once
// A real HTTP server on 127.0.0.1 for the IP-lookup tests (cpp-httplib), on a free port, serving in
// a thread of its own:
//   /city?province=P&city=C   a well-formed answer for that place
//   /slow                     the same, 3 s late
//   /malformed                text that is not JSON
//   /huge                     10 MB of JSON-looking text
//   /error                    HTTP 500

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class LookupServer {
 public:
  LookupServer() {
    server_.Get("/city", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(Answer(req.get_param_value("province"), req.get_param_value("city")), "application/json");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      res.set_content(Answer("浙江省", "杭州市"), "application/json");
    });
    server_.Get("/malformed", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"code":"0","data":{"province":"浙江省","city":)", "application/json");
    });
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      std::string body = R"({"code":"0","data":{"province":"浙江省","city":"杭州市","pad":")";
      body.append(10u << 20, 'x');
      body += "\"}}";
      res.set_content(body, "application/json");
    });
    server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(Answer("浙江省", "杭州市"), "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LookupServer() {
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string CityUrl(const std::string& province, const std::string& city) const {
    return Url("/city?province=" + httplib::detail::encode_query_param(province) + "&city=" + httplib::detail::encode_query_param(city));
  }
  /// A port on 127.0.0.1 that nothing listens on.
  static int ClosedPort() {
    httplib::Server probe;
    return probe.bind_to_any_port("127.0.0.1");  // closed again when `probe` goes
  }

  static std::string Answer(const std::string& province, const std::string& city) {
    return R"({"code":"0","data":{"country":"中国","province":")" + province + R"(","city":")" + city +
           R"(","ip":"10.0.0.1","server_time":"1700000000"}})";
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};
