#pragma once
// A cpp-httplib server on 127.0.0.1 for tests: records every request it gets and answers as
// scripted per path (status and body, a hang until released or stopped, or byte ranges of a
// fixed content). UnusedPort() gives a port where nothing listens (connection refused).
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

struct RecordedRequest {
  std::string method, path, body;
  std::multimap<std::string, std::string> headers;  // names as sent
  bool HasHeader(const std::string& name) const;
  std::string Header(const std::string& name) const;
};

struct ScriptedReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  bool hang = false;  // never answers until Release() or the server stops
  // A length above the body's announces more than is sent: after the body the connection
  // closes, or with `hangAfterBody` stays silent until Release().
  std::size_t declaredLength = 0;
  bool hangAfterBody = false;
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();

  int port() const { return port_; }
  std::string baseUrl() const;  // "http://127.0.0.1:<port>/"

  void SetReply(const std::string& path, ScriptedReply reply);
  // GET of `path` serves `content`, with byte ranges.
  void SetContent(const std::string& path, std::string content);
  void Release();  // lets hanging handlers return (with 503)

  std::vector<RecordedRequest> requests() const;
  std::size_t requestCount() const;

  static int UnusedPort();

 private:
  void Handle(const std::string& method, const void* req, void* res);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool releasing_ = false;
  std::map<std::string, ScriptedReply> replies_;
  std::map<std::string, std::string> contents_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace testing_support
