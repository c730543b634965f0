#pragma once
// HTTP(S) on libcurl. Transfers run on one worker thread per World; their completions reach
// the caller on the main thread, from a frame hook (never inside Send). TLS verification is
// always on; plain http goes only to loopback; every request has a time-out.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace eng {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // bytes sent with a POST
  // Byte range of a GET: first byte and last byte (inclusive; -1 for "to the end").
  std::optional<std::pair<std::int64_t, std::int64_t>> range;
  // Whole-transfer limit and connection limit; zero or less is not allowed (a default applies),
  // except that a request with a stall limit may go without a whole-transfer limit (timeout 0).
  std::chrono::milliseconds timeout{30000};
  // The transfer fails as timed out once no byte has arrived for this long (whole seconds;
  // zero: no stall limit). Large downloads use this instead of a whole-transfer limit.
  std::chrono::seconds stallTimeout{0};
  // Receive buffer of the transfer in bytes (0: libcurl's default); large downloads take
  // bigger pieces per write.
  long receiveBufferBytes = 0;
  std::chrono::milliseconds connectTimeout{10000};
  // Extra trusted CA bundle (tests point it at their own CA); verification stays on.
  std::string caInfoFile;
  // When set, body bytes go here as they arrive instead of into the response (called on the
  // worker thread); returning false aborts the transfer.
  std::function<bool(const char* data, std::size_t size)> onData;
  // When set, called once with the final answer's status and headers before its first body
  // byte (on the worker thread); returning false aborts the transfer.
  std::function<bool(long status, const std::vector<std::pair<std::string, std::string>>& headers)> onHeaders;

  static HttpRequest Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
  }
  static HttpRequest Post(std::string url, std::string body) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(body);
    return r;
  }
};

struct HttpResponse {
  long status = 0;  // 0 when no reply was received
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string error;  // transport error text; empty when the transfer itself completed
  bool timedOut = false;
  bool aborted = false;
  // A success status and no transport error.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
  // First header of that name (case-insensitive), or empty.
  std::string Header(std::string_view name) const;
};

class HttpClient : public WorldService {
 public:
  using RequestId = std::uint64_t;
  using Completion = std::function<void(HttpResponse)>;

  explicit HttpClient(World& world);
  ~HttpClient() override;  // aborts what is under way; no completion runs after this

  // Starts the transfer; `done` runs on the main thread in a later frame.
  RequestId Send(HttpRequest request, Completion done);
  // The transfer stops; its completion still runs, with `aborted` set.
  void Abort(RequestId id);
  // Transfers started and not yet delivered.
  std::size_t pending() const;
  // Transfers started whose answer has not come back yet (delivered or not).
  std::size_t inFlight() const;

  static HttpClient& Of(World& world) { return world.Service<HttpClient>(); }

  // Why a request to `url` is not sent, or empty when it may be: only http and https are
  // spoken, and plain http only to this machine (localhost, 127.0.0.0/8, ::1), since what it
  // carries (keys, records) would cross the network in clear. Send refuses such a request: its
  // completion runs with this text as the error and status 0.
  static std::string RefusedUrl(const std::string& url);

 private:
  struct Transfer;
  void WorkerLoop();
  void DeliverCompletions();

  World& world_;
  World::HookId hook_;
  mutable std::mutex mutex_;
  std::deque<std::shared_ptr<Transfer>> incoming_;
  std::vector<RequestId> aborts_;
  std::deque<std::pair<std::shared_ptr<Transfer>, HttpResponse>> finished_;
  std::atomic<std::size_t> pending_{0};
  std::atomic<bool> stop_{false};
  RequestId nextId_ = 1;
  void* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace eng
