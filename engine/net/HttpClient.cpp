/*
 * Runs HTTP transfers on a worker thread that drives one curl multi handle, and hands the results
 * back through a frame hook. Send and Abort only queue work under the mutex and wake the worker.
 * WorkerLoop takes both queues, starts or stops transfers and moves each outcome to finished_,
 * which DeliverCompletions empties on the next frame. A Transfer is shared-owned and passes from
 * queue to queue, so the raw pointers curl holds into it stay valid while it runs.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng {

namespace {

struct CurlGlobal {
  // Used as a function-local static, so set-up happens once per function, before the first curl
  // call there, even with several threads.
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative char values, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Decides from the text alone, with no name lookup, so a name other than localhost that resolves
// to this machine does not count. The copy is lowercased and loses one trailing dot first.
bool IsLoopbackHost(std::string host) {
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!host.empty() && host.back() == '.') host.pop_back();
  if (host == "localhost") return true;
  in_addr v4{};
  if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  // curl hands back IPv6 hosts in brackets, which inet_pton does not accept.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  in6_addr v6{};
  return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace

std::string HttpClient::RefusedUrl(const std::string& url) {
  static CurlGlobal global;
  CURLU* u = curl_url();
  if (u == nullptr) return "out of memory";
  std::string problem;
  char* scheme = nullptr;
  char* host = nullptr;
  // With no flags set, curl does not guess a scheme, so an address without one is rejected here.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    problem = "not a valid address: " + url;
  } else if (EqualsIgnoreCase(scheme, "http")) {
    if (!IsLoopbackHost(host))
      problem = "plain http is refused for " + std::string(host) + " (only this machine may be reached without https)";
  } else if (!EqualsIgnoreCase(scheme, "https")) {
    problem = "only http and https are spoken, not " + std::string(scheme);
  }
  // The strings belong to this function and curl_free accepts null, so this also covers a parse
  // that failed halfway. The message has already copied what it needs.
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return problem;
}

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (EqualsIgnoreCase(k, name)) return v;
  return {};
}

// One request with everything curl points at while it runs: the body, error buffer and header list
// are not copied by curl. It must therefore outlive the easy handle's stay in the multi handle.
struct HttpClient::Transfer {
  RequestId id = 0;
  HttpRequest request;
  Completion done;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  HttpResponse response;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool streamRefused = false;

  ~Transfer() {
    if (headerList) curl_slist_free_all(headerList);
    if (easy) curl_easy_cleanup(easy);
  }

  // Returning any count other than n makes curl fail the transfer. With onData set, response.body
  // stays empty.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    if (t->request.onData) {
      if (!t->request.onData(data, n)) {
        t->streamRefused = true;
        return 0;  // makes curl stop with a write error
      }
      return n;
    }
    t->response.body.append(data, n);
    return n;
  }
  // curl calls this once per header line, including the status line and the closing blank one.
  // Lines of no interest still return n, as a shorter count would stop the transfer.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line == "\r\n" || line == "\n") {  // the end of one answer's header block
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      // Interim 1xx answers are passed over, so onHeaders sees only a final status.
      if (status >= 200 && t->request.onHeaders && !t->request.onHeaders(status, t->response.headers)) {
        t->streamRefused = true;
        return 0;  // makes curl stop
      }
      return n;
    }
    if (line.rfind("HTTP/", 0) == 0) {
      t->response.headers.clear();  // a new response (after a redirect or 100-continue)
      return n;
    }
    // Splits at the first colon only, so a value such as a time or an address keeps its own
    // colons.
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    auto trim = [](std::string_view s) {
      while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
      while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
      return std::string(s);
    };
    t->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
  }
};

HttpClient::HttpClient(World& world) : world_(world) {
  static CurlGlobal global;
  multi_ = curl_multi_init();
  hook_ = world_.AddFrameHook(FramePhase::Input, [this] { DeliverCompletions(); });
  // Started last, because the loop uses multi_ at once.
  worker_ = std::thread([this] { WorkerLoop(); });
}

HttpClient::~HttpClient() {
  stop_ = true;
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  // The worker must be gone before the multi handle is freed. Results still in finished_ are
  // dropped without their completions running.
  worker_.join();
  world_.RemoveFrameHook(hook_);
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::size_t HttpClient::pending() const { return pending_.load(); }
std::size_t HttpClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Cannot go below zero: Send counts a request before the lock is released, and
  // DeliverCompletions empties finished_ before it lowers the count.
  return pending_.load() - finished_.size();
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion done) {
  auto t = std::make_shared<Transfer>();
  t->request = std::move(request);
  t->done = std::move(done);
  std::string refused = RefusedUrl(t->request.url);
  if (!refused.empty()) Log::Error("HTTP request not sent: {}", refused);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The id is set under the lock, before the worker can see the transfer and compare it with
    // aborts.
    t->id = nextId_++;
    if (refused.empty()) {
      incoming_.push_back(t);
    } else {
      // Never started; its completion still comes from the frame hook, like every other.
      HttpResponse r;
      r.error = std::move(refused);
      finished_.emplace_back(t, std::move(r));
    }
    ++pending_;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return t->id;
}

void HttpClient::Abort(RequestId id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only recorded here; the worker acts on it in its next round. An id that matches no waiting
    // or running transfer is dropped there.
    aborts_.push_back(id);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Apart from curl_multi_wakeup, which may be called from other threads, the multi handle is used
// only here while the thread lives.
void HttpClient::WorkerLoop() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::unordered_map<CURL*, std::shared_ptr<Transfer>> running;
  std::vector<std::shared_ptr<Transfer>> queued;  // not yet started (aborted before start)

  auto finish = [&](const std::shared_ptr<Transfer>& t, HttpResponse r) {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.emplace_back(t, std::move(r));
  };

  auto start = [&](const std::shared_ptr<Transfer>& t) {
    const HttpRequest& rq = t->request;
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, rq.url.c_str());
    // Keeps curl from using signals for time-outs, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!rq.caInfoFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, rq.caInfoFile.c_str());
    // Redirects are not followed, as curl does so only on request. A 3xx answer is delivered as it
    // is, and the address RefusedUrl checked is the one requested.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    const bool stallLimited = rq.stallTimeout.count() > 0;
    // A timeout of 0 becomes 30000 ms without a stall limit, but stays 0 with one, which curl
    // reads as no limit.
    long timeout = static_cast<long>(rq.timeout.count() > 0 ? rq.timeout.count() : (stallLimited ? 0 : 30000));
    long connect = static_cast<long>(rq.connectTimeout.count() > 0 ? rq.connectTimeout.count() : 10000);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    // The connection limit never exceeds the whole limit: 10000 with a timeout of 5000 gives 5000.
    // A timeout of 0 is kept out of the minimum, as it would erase the connection limit.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout > 0 ? std::min(connect, timeout) : connect);
    if (rq.receiveBufferBytes > 0) curl_easy_setopt(e, CURLOPT_BUFFERSIZE, rq.receiveBufferBytes);
    if (stallLimited) {
      // Below one byte a second for the whole window: nothing arrived.
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(rq.stallTimeout.count()));
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (rq.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // The explicit size lets the body contain zero bytes. curl keeps the pointer set next, so
      // request.body must not change during the transfer.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(rq.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, rq.body.data());
    } else if (rq.method != "GET") {
      // Changes only the verb; request.body is not sent.
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, rq.method.c_str());
    }
    if (rq.range) {
      // {0, 99} becomes "0-99" and {500, -1} becomes "500-".
      std::string r = std::to_string(rq.range->first) + "-";
      if (rq.range->second >= 0) r += std::to_string(rq.range->second);
      curl_easy_setopt(e, CURLOPT_RANGE, r.c_str());  // curl copies the text
    }
    // Exactly the headers asked for: curl's own Accept and Expect are left out unless given.
    bool hasExpect = false, hasAccept = false;
    for (const auto& [k, v] : rq.headers) {
      if (EqualsIgnoreCase(k, "Expect")) hasExpect = true;
      if (EqualsIgnoreCase(k, "Accept")) hasAccept = true;
      t->headerList = curl_slist_append(t->headerList, (k + ": " + v).c_str());
    }
    // A name with a colon and no value tells curl to leave that header out.
    if (!hasExpect) t->headerList = curl_slist_append(t->headerList, "Expect:");
    if (!hasAccept) t->headerList = curl_slist_append(t->headerList, "Accept:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    curl_multi_add_handle(multi, e);
    running.emplace(e, t);
  };

  while (!stop_) {
    std::deque<std::shared_ptr<Transfer>> fresh;
    std::vector<RequestId> aborts;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Both queues are taken under one lock, so an abort is never seen before the request it
      // names.
      fresh.swap(incoming_);
      aborts.swap(aborts_);
    }
    for (auto& t : fresh) {
      if (std::find(aborts.begin(), aborts.end(), t->id) != aborts.end()) {
        HttpResponse r;
        r.aborted = true;
        r.error = "aborted";
        finish(t, std::move(r));
        continue;
      }
      start(t);
    }
    for (RequestId id : aborts) {
      for (auto it = running.begin(); it != running.end(); ++it) {
        if (it->second->id != id) continue;
        curl_multi_remove_handle(multi, it->first);
        // Whatever headers and body had arrived go along with the aborted result.
        HttpResponse r = std::move(it->second->response);
        r.aborted = true;
        r.error = "aborted";
        finish(it->second, std::move(r));
        // Erasing invalidates the iterator, so the loop has to end here; ids are unique, so there
        // is nothing more to find.
        running.erase(it);
        break;
      }
    }

    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* e = msg->easy_handle;
      auto it = running.find(e);
      if (it == running.end()) continue;
      auto t = it->second;
      running.erase(it);
      curl_multi_remove_handle(multi, e);
      HttpResponse r = std::move(t->response);
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
      CURLcode code = msg->data.result;
      if (code != CURLE_OK) {
        // The buffer usually holds more detail than the general text for the code, but curl may
        // leave it empty.
        r.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // A callback that returned false shows up in curl as an error; this marks it as a
        // deliberate stop.
        r.aborted = t->streamRefused;
      }
      finish(t, std::move(r));
    }
    // Returns early on socket activity or curl_multi_wakeup, so new requests and shutdown do not
    // wait out the time given.
    curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
  }
  // Handles leave the multi handle before running is destroyed, since ~Transfer cleans them up.
  for (auto& [e, t] : running) curl_multi_remove_handle(multi, e);
}

void HttpClient::DeliverCompletions() {
  std::deque<std::pair<std::shared_ptr<Transfer>, HttpResponse>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping lets completions run without the lock, so they may call Send or Abort, which take
    // it. Results that arrive meanwhile wait for the next frame.
    ready.swap(finished_);
  }
  for (auto& [t, r] : ready) {
    // Lowered before the call, so a completion no longer finds its own request in pending().
    --pending_;
    auto done = std::move(t->done);
    t.reset();
    if (!done) continue;
    // A std::exception from one completion is logged, and the remaining results are still
    // delivered.
    try {
      done(std::move(r));
    } catch (const std::exception& ex) {
      Log::Error("HTTP completion handler failed: {}", ex.what());
    }
  }
}

}  // namespace eng
