#pragma once
// The local content server: serves a folder on loopback over HTTP (or HTTPS with a given
// certificate), with byte ranges (206 and Content-Range; 416 past the end), and a fault script
// per path so downloads can be tried against a misbehaving server: a cut connection, an
// ignored range, a wrong Content-Length, a short or corrupted body, a slow drip, a stall, an
// error status, invalid JSON or a manifest of another version. It records every request.
//
// Started by tests in-process, by the content demo, and by `dovaleth --serve-content DIR`.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/FileUtil.h"

namespace httplib {
class Server;
}

namespace eng {

struct ContentFault {
  int status = 0;                    // answer with this status instead (404, 500, 503, ...)
  std::int64_t cutAt = -1;           // close the connection once the resource's byte N is reached
  bool ignoreRange = false;          // answer 200 with the whole file
  std::int64_t contentLength = -1;   // announce this length instead of the true one
  std::int64_t shortBody = -1;       // send only this many body bytes, then close
  bool corrupt = false;              // flip the bits of the first body byte
  std::int64_t dripBytesPerSecond = 0;
  bool stall = false;                // send nothing until released or stopped
  bool invalidJson = false;          // answer 200 with text that is not JSON
  std::string downgradeVersion;      // a JSON answer gets this "Version"
  int times = -1;                    // how many requests the fault hits (-1: all)
};

struct ContentRequestRecord {
  std::string path;
  std::string range;  // the Range header as sent, or empty
  int status = 0;
};

class LocalContentServer {
 public:
  struct Options {
    std::filesystem::path folder;
    int port = 0;  // 0: any free port
    std::string certFile, keyFile;  // both set: HTTPS
  };

  explicit LocalContentServer(Options options);
  ~LocalContentServer();
  LocalContentServer(const LocalContentServer&) = delete;
  LocalContentServer& operator=(const LocalContentServer&) = delete;

  // False when the port could not be bound (the reason in error()).
  bool running() const { return port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string baseUrl() const;  // "http://127.0.0.1:<port>/"

  void SetFault(const std::string& path, ContentFault fault);
  void ClearFaults();
  // A JSON object of path -> fault ({"/x.bin": {"cutAt": 1000, "times": 1}}).
  FileResult LoadFaults(const std::filesystem::path& file);
  static std::optional<std::map<std::string, ContentFault>> ParseFaults(const std::string& json, std::string* error);

  std::vector<ContentRequestRecord> requests() const;
  void ClearRequests();
  // Stalled answers end (the connection closes).
  void ReleaseStalls();

 private:
  void Handle(const void* request, void* response);
  std::optional<ContentFault> TakeFault(const std::string& path);

  Options options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::string error_;
  mutable std::mutex mutex_;
  std::map<std::string, ContentFault> faults_;
  std::vector<ContentRequestRecord> requests_;
  std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace eng
