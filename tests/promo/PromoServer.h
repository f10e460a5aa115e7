#pragma once
// A promotion server on the loopback address for tests: each path answers with a body and a
// status, slowly, cut short, or with a body too large to take; the requests are counted. The
// server runs on its own thread from construction to destruction.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace pf::test {

class PromoServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
    bool truncated = false;  // announces twice the body, sends the body and hangs up
    size_t hugeBytes = 0;    // announces and streams this many bytes instead of the body
  };

  PromoServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    server_.Get(".*",
                [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping a server that has not started listening would leave its thread listening.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PromoServer() {
    server_.stop();
    thread_.join();
  }
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  void Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  int Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    return counts_[path];
  }

 private:
  void Answer(const httplib::Request& req, httplib::Response& res) {
    Route route;
    {
      std::lock_guard lock(mutex_);
      ++counts_[req.path];
      auto it = routes_.find(req.path);
      if (it == routes_.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      route = it->second;
    }
    if (route.delaySeconds > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(route.delaySeconds));
    res.status = route.status;
    if (route.hugeBytes > 0) {
      res.set_content_provider(route.hugeBytes, "application/octet-stream",
                               [](size_t, size_t length, httplib::DataSink& sink) {
                                 std::string chunk(std::min<size_t>(length, 65536), 'x');
                                 return sink.write(chunk.data(), chunk.size());
                               });
    } else if (route.truncated) {
      const std::string body = route.body;
      res.set_content_provider(body.size() * 2, "application/json",
                               [body](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0) sink.write(body.data(), body.size());
                                 return offset == 0;
                               });
    } else {
      res.set_content(route.body, "application/octet-stream");
    }
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> counts_;
};

}  // namespace pf::test
