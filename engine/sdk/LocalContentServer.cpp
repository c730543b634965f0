/*
 * Serves files from one folder on loopback and bends the answers according to per-path faults. The
 * constructor binds the port and starts a listening thread; every GET then runs through Handle,
 * which takes a fault, loads the file, works out the range and hands httplib a provider that
 * streams the body. Faults and the request log share one mutex, since requests and the owner's
 * calls arrive on different threads. The stall flag is a shared atomic, so streaming code can
 * watch it without the lock.
 */
#include "engine/sdk/LocalContentServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/JsonLimits.h"

namespace eng {

namespace {

// Null means the file could not be opened. The text is shared because the content provider still
// reads it after Handle has returned.
std::shared_ptr<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto text = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return text;
}

}  // namespace

// On a failure the constructor returns early with error_ set and port_ still 0, which is what
// running() tests.
LocalContentServer::LocalContentServer(Options options) : options_(std::move(options)) {
  if (!options_.certFile.empty() && !options_.keyFile.empty())
    server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
  else
    server_ = std::make_unique<httplib::Server>();
  if (!server_->is_valid()) {
    error_ = "the server could not start (certificate or key unreadable?)";
    return;
  }
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(&req, &res); });
  // Binding happens on the calling thread, so the real port is known before the listener starts.
  // With port 0 the system picks one; a failed fixed port becomes -1 and lands in the error branch
  // below.
  const int port = options_.port > 0 ? (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                                     : server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    error_ = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
    return;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  port_ = port;
}

// Stalls are released first, because a stalled answer sleeps in its provider and would hold up the
// join. After a failed start there is no thread, hence the joinable check.
LocalContentServer::~LocalContentServer() {
  ReleaseStalls();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LocalContentServer::baseUrl() const {
  const bool tls = !options_.certFile.empty() && !options_.keyFile.empty();
  // Under TLS the host is localhost, so a client that verifies host names needs a certificate
  // covering that name.
  return std::string(tls ? "https" : "http") + "://" + (tls ? "localhost" : "127.0.0.1") + ":" +
         std::to_string(port_) + "/";
}

// The path is stored as given and must equal the request path, leading slash included; only
// ParseFaults adds a missing slash.
void LocalContentServer::SetFault(const std::string& path, ContentFault fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_[path] = std::move(fault);
}

void LocalContentServer::ClearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
}

// All or nothing: the first entry that is not an object discards the whole script. Inside an
// entry, unknown keys and values of the wrong type are passed over and the field keeps its
// default. error may be null.
std::optional<std::map<std::string, ContentFault>> LocalContentServer::ParseFaults(const std::string& json,
                                                                                   std::string* error) {
  std::string parseError;
  auto j = ParseJsonBounded<nlohmann::json>(json, parseError);
  if (!parseError.empty() || !j.is_object()) {
    if (error) *error = "a fault script is a JSON object of path -> fault" + (parseError.empty() ? "" : ": " + parseError);
    return std::nullopt;
  }
  std::map<std::string, ContentFault> out;
  for (auto item = j.begin(); item != j.end(); ++item) {
    const std::string path = item.key();
    const nlohmann::json& f = item.value();
    if (!f.is_object()) {
      if (error) *error = "fault of " + path + " is not an object";
      return std::nullopt;
    }
    ContentFault fault;
    auto num = [&](const char* key, auto& v) {
      if (auto it = f.find(key); it != f.end() && it->is_number_integer()) v = it->get<std::decay_t<decltype(v)>>();
    };
    auto flag = [&](const char* key, bool& v) {
      if (auto it = f.find(key); it != f.end() && it->is_boolean()) v = it->get<bool>();
    };
    num("status", fault.status);
    num("cutAt", fault.cutAt);
    num("contentLength", fault.contentLength);
    num("shortBody", fault.shortBody);
    num("dripBytesPerSecond", fault.dripBytesPerSecond);
    num("times", fault.times);
    flag("ignoreRange", fault.ignoreRange);
    flag("corrupt", fault.corrupt);
    flag("stall", fault.stall);
    flag("invalidJson", fault.invalidJson);
    if (auto it = f.find("downgradeVersion"); it != f.end() && it->is_string()) fault.downgradeVersion = it->get<std::string>();
    // Request paths start with a slash, so "x.bin" is stored as "/x.bin" and an empty key as "/".
    // If two keys end up equal, the later one in iteration wins.
    out[path.empty() || path[0] != '/' ? "/" + path : path] = fault;
  }
  return out;
}

FileResult LocalContentServer::LoadFaults(const std::filesystem::path& file) {
  std::string error;
  auto text = FileUtil::ReadAllText(file, &error);
  if (!text) return FileResult::Fail(error);
  auto faults = ParseFaults(*text, &error);
  if (!faults) return FileResult::Fail(file.string() + ": " + error);
  // Reading and parsing are done before the lock is taken, so a bad file changes nothing. The
  // loaded faults are merged in: same paths are replaced, others stay.
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [path, f] : *faults) faults_[path] = f;
  return FileResult::Ok();
}

std::vector<ContentRequestRecord> LocalContentServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LocalContentServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

// The flag is not lowered again, so stall faults answered after this call end at once too.
void LocalContentServer::ReleaseStalls() { released_->store(true); }

// Returns a copy, since the entry may change once the lock is gone. With times 2, two requests get
// the fault and the count reaches 0; the third finds 0 and is served normally. A negative count is
// not decremented and does not run out.
std::optional<ContentFault> LocalContentServer::TakeFault(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = faults_.find(path);
  if (it == faults_.end() || it->second.times == 0) return std::nullopt;
  ContentFault f = it->second;
  if (it->second.times > 0) --it->second.times;
  return f;
}

// The pointers are an httplib::Request and Response. The steps build on each other: a scripted
// status replaces the whole answer, then the body is loaded and altered, then the range is cut
// from the altered body, and last come the faults that affect sending.
void LocalContentServer::Handle(const void* request, void* response) {
  // The server's own range handling is switched off: ranges (and the faults that break
  // them) are answered here, byte for byte.
  auto& req = const_cast<httplib::Request&>(*static_cast<const httplib::Request*>(request));
  auto& res = *static_cast<httplib::Response*>(response);
  const httplib::Ranges ranges = req.ranges;
  req.ranges.clear();
  const std::string rangeHeader = req.get_header_value("Range");
  auto record = [&](int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(ContentRequestRecord{req.path, rangeHeader, status});
  };

  // The fault is taken before the file is looked up, so a request that ends in 404 or 416 uses up
  // one of its times as well.
  const std::optional<ContentFault> fault = TakeFault(req.path);
  if (fault && fault->status > 0) {
    res.status = fault->status;
    res.set_content("scripted status " + std::to_string(fault->status), "text/plain");
    record(res.status);
    return;
  }
  // The leading slash is dropped to get a path relative to the folder. The 0 covers an empty path,
  // where substr(1) would throw std::out_of_range.
  auto file = FileUtil::Inside(options_.folder, std::string_view(req.path).substr(req.path.empty() ? 0 : 1));
  std::shared_ptr<std::string> body;
  if (file && std::filesystem::is_regular_file(*file)) body = ReadWhole(*file);
  if (!body) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    record(404);
    return;
  }
  // The body was read afresh for this request, so edits here leave the disk file and other answers
  // alone. They come before size is computed, so ranges and lengths match the edited text.
  if (fault && fault->invalidJson) *body = "{\"Version\": ";
  if (fault && !fault->downgradeVersion.empty()) {
    std::string error;
    // ordered_json keeps the keys in their order. A body that does not parse to an object is sent
    // unchanged.
    auto j = ParseJsonBounded<nlohmann::ordered_json>(*body, error);
    if (j.is_object()) {
      j["Version"] = fault->downgradeVersion;
      *body = j.dump();
    }
  }

  const std::int64_t size = static_cast<std::int64_t>(body->size());
  std::int64_t first = 0, last = size - 1;
  res.status = 200;
  if (!ranges.empty() && !(fault && fault->ignoreRange)) {
    // Only the first range is answered, even if the client asked for several.
    auto [a, b] = ranges.front();
    if (a < 0) {  // a suffix: the last b bytes
      // With 2000 bytes, "bytes=-500" gives first 1500 and last 1999. A suffix longer than the
      // file is clamped to start at 0.
      first = std::max<std::int64_t>(0, size - b);
    } else {
      first = a;
      // A negative b is an open end such as "bytes=500-", where last stays at the final byte.
      if (b >= 0) last = std::min<std::int64_t>(b, size - 1);
    }
    // Also catches any range on an empty file, where size is 0.
    if (first >= size || first > last) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      res.set_content("", "text/plain");
      record(416);
      return;
    }
    res.status = 206;
    res.set_header("Content-Range",
                   "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
  }
  // For an empty file without a range, last is -1 and the length comes to 0.
  const std::int64_t length = last - first + 1;
  std::int64_t send = length;  // body bytes actually sent
  // shortBody counts from the start of this answer, cutAt from the start of the file: with cutAt
  // 1000, a range starting at 400 sends at most 600 bytes.
  if (fault && fault->shortBody >= 0) send = std::min(send, fault->shortBody);
  // A request that starts at or past the cut has passed it (a resume goes through).
  if (fault && fault->cutAt >= 0 && first < fault->cutAt) send = std::min(send, fault->cutAt - first);
  // The announced length ignores the cut, so a 5000-byte file with cutAt 1000 promises 5000 and
  // delivers 1000; the client can notice the loss.
  const std::int64_t announced = fault && fault->contentLength >= 0 ? fault->contentLength : length;
  // The byte hit is the first of the answered range, not of the file. The length check keeps an
  // empty body from being indexed.
  if (fault && fault->corrupt && length > 0) (*body)[static_cast<std::size_t>(first)] ^= '\xFF';
  const std::int64_t drip = fault ? fault->dripBytesPerSecond : 0;
  const bool stall = fault && fault->stall;
  auto released = released_;
  record(res.status);
  // httplib calls the provider repeatedly after Handle has returned, so it captures values and
  // shared pointers, not locals by reference.
  res.set_content_provider(
      static_cast<std::size_t>(announced), "application/octet-stream",
      [body, first, send, drip, stall, released](std::size_t offset, std::size_t want, httplib::DataSink& sink) {
        if (stall) {
          while (!released->load() && sink.is_writable()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return false;
        }
        const auto at = static_cast<std::int64_t>(offset);
        if (at >= send) return false;  // the rest is never sent: the connection closes
        std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(want), send - at);
        if (drip > 0) {
          // Sends about a tenth of a second's worth per call: at 1000 bytes per second, 100 bytes
          // and a 100 ms sleep. At 5 per second the division gives 0, so one byte goes out after
          // 200 ms.
          n = std::min<std::int64_t>(n, std::max<std::int64_t>(1, drip / 10));
          std::this_thread::sleep_for(std::chrono::milliseconds(1000 * n / drip));
        }
        // offset counts from the start of the answer, so first is added to reach the right place
        // in the file.
        return sink.write(body->data() + first + at, static_cast<std::size_t>(n));
      });
}

}  // namespace eng
