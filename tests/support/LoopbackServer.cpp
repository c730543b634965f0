/*
 * Runs an HTTP server on its own thread and answers from tables that the test fills in. Requests
 * of both registered methods end up in Handle, which records them, then picks fixed content, a
 * hang, a truncated body or a plain reply. One mutex guards the tables, the request log and the
 * release flag, because pool threads and the test use them at the same time.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace testing_support {

namespace {
// Header names compare without regard to case. The size check comes first so that std::equal
// cannot run past the end of b, and the casts matter because tolower is undefined for negative
// char values.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

bool RecordedRequest::HasHeader(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (SameName(k, name)) return true;
  return false;
}

// Returns the first match, or an empty string when there is none; HasHeader tells a missing header
// from an empty one.
std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (SameName(k, name)) return v;
  return {};
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  auto handler = [this](const std::string& method) {
    return [this, method](const httplib::Request& req, httplib::Response& res) { Handle(method, &req, &res); };
  };
  server_->Get(".*", handler("GET"));
  server_->Post(".*", handler("POST"));
  // A hanging reply occupies one pool thread, so with four threads three others can still be
  // served.
  server_->new_task_queue = [] { return new httplib::ThreadPool(4); };
  // An idle kept-alive connection holds its pool thread this long, and stopping joins it.
  server_->set_keep_alive_timeout(1);
  // Binding happens before the thread starts, so the port is known to the caller, and a failed
  // bind throws while there is no thread to join.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("loopback server could not bind");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // Hanging handlers have to be woken first: the listening thread ends only after its pool threads
  // finish, so join() would otherwise wait for them forever.
  Release();
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void LoopbackServer::SetReply(const std::string& path, ScriptedReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(reply);
}

void LoopbackServer::SetContent(const std::string& path, std::string content) {
  std::lock_guard<std::mutex> lock(mutex_);
  contents_[path] = std::move(content);
}

void LoopbackServer::Release() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The flag is never reset, so after one Release() later hanging replies return 503 at once.
  releasing_ = true;
  released_.notify_all();
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::size_t LoopbackServer::requestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.size();
}

void LoopbackServer::Handle(const std::string& method, const void* reqPtr, void* resPtr) {
  const auto& req = *static_cast<const httplib::Request*>(reqPtr);
  auto& res = *static_cast<httplib::Response*>(resPtr);
  RecordedRequest rec;
  rec.method = method;
  rec.path = req.path;
  rec.body = req.body;
  for (const auto& [k, v] : req.headers) rec.headers.emplace(k, v);
  std::unique_lock<std::mutex> lock(mutex_);
  // Logged before a reply is chosen, so a test can see a request that is still hanging.
  requests_.push_back(rec);
  // Fixed content wins over a scripted reply for GET; a POST to the same path still uses the
  // script.
  if (auto c = contents_.find(req.path); c != contents_.end() && method == "GET") {
    res.set_content(c->second, "application/octet-stream");  // httplib answers Range requests itself
    return;
  }
  ScriptedReply reply;
  // A path with no script keeps the default reply, status 200 with an empty body.
  if (auto r = replies_.find(req.path); r != replies_.end()) reply = r->second;
  if (reply.hang) {
    // The wait gives up the mutex while asleep, so other requests and the setters carry on.
    released_.wait(lock, [this] { return releasing_; });
    res.status = 503;
    return;
  }
  res.status = reply.status;
  if (reply.declaredLength > reply.body.size()) {
    // With a 10-byte body and declaredLength 100, the header announces 100, 10 bytes are sent and
    // the false return ends the transfer. The provider runs after Handle has returned, hence the
    // copy of reply and the fresh lock.
    auto provider = [this, reply](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      if (offset < reply.body.size()) sink.write(reply.body.data() + offset, reply.body.size() - offset);
      if (reply.hangAfterBody) {
        std::unique_lock<std::mutex> wait(mutex_);
        released_.wait(wait, [this] { return releasing_; });
      }
      return false;  // the connection closes short of the declared length
    };
    res.set_content_provider(reply.declaredLength, reply.contentType.c_str(), provider);
    return;
  }
  if (!reply.body.empty()) res.set_content(reply.body, reply.contentType.c_str());
}

int LoopbackServer::UnusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port, which getsockname then reads back.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  socklen_t len = sizeof(addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);
  ::close(fd);  // nothing listens there now
  return port;
}

}  // namespace testing_support
