#pragma once
// The game's client of its own backend: posts the player's record, fetches it back, asks for
// the server time and asks for the player's removal. Every request is a POST under the
// configured base address, with a time-out; no failure reaches the caller as an exception.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/PayloadData.h"
#include "data/records/RecordJson.h"
#include "data/storage/BackendSettings.h"
#include "engine/async/Task.h"
#include "engine/net/HttpClient.h"

struct PostResult {
  std::string text;  // reply text, empty when there is none
  long code = 0;
  bool success = false;
  std::string error;
};

class RequestResponseHandler {
 public:
  // Binary PayloadData {deviceId, jsonData}; true when the transfer succeeded.
  static eng::Task<bool> SaveToApi(std::string endpoint, std::string deviceId, std::string jsonData);

  // Binary PayloadData {deviceId, jsonData}; the JSON reply read into a T goes to onDone;
  // a failure gives onFail(status, 0 when none); a failure while sending, reading the reply or
  // inside onDone gives onFail(400). With no base address neither is called.
  template <StoredRecord T>
  static eng::Task<void> MakeApiRequest(std::string endpoint, std::string deviceId, std::string jsonData,
                                        std::function<void(std::shared_ptr<T>)> onDone,
                                        std::function<void(long)> onFail);

  // JSON PayloadData {deviceId, removal key}; no "DeviceId" header.
  static eng::Task<bool> RemovePlayerOnServer(std::string deviceId);

  static eng::Task<PostResult> PostBinaryAsync(std::string endpoint, std::vector<std::uint8_t> body,
                                               std::string logText);

  // Starts the transfer and completes when it is over.
  static eng::Task<eng::HttpResponse> SendWebRequestAsync(eng::HttpRequest request);

  // ---- building blocks
  static std::vector<std::uint8_t> PayloadBytes(const std::string& deviceId, const std::string& json);
  static eng::HttpRequest BinaryRequest(const BackendSettings& s, const std::string& endpoint,
                                        std::vector<std::uint8_t> body, bool acceptJson);

 private:
  static eng::Task<void> MakeApiRequestImpl(std::string endpoint, std::string deviceId, std::string jsonData,
                                            std::function<void(const std::string&)> onReply,
                                            std::function<void(long)> onFail);
};

template <StoredRecord T>
eng::Task<void> RequestResponseHandler::MakeApiRequest(std::string endpoint, std::string deviceId,
                                                       std::string jsonData,
                                                       std::function<void(std::shared_ptr<T>)> onDone,
                                                       std::function<void(long)> onFail) {
  // Reading the reply into T happens inside the request's failure guard.
  std::function<void(const std::string&)> onReply = [onDone](const std::string& text) {
    auto value = RecordFromJsonText<T>(text);
    if (onDone) onDone(std::move(value));
  };
  return MakeApiRequestImpl(std::move(endpoint), std::move(deviceId), std::move(jsonData), std::move(onReply),
                            std::move(onFail));
}
