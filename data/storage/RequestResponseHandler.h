#pragma once
// The game's client of its own backend: posts the player's record, fetches it back, asks for
// the server time and asks for the player's removal. Every request is a POST under the
// configured base address, with a time-out and a bound on the reply's size; no failure reaches
// the caller as an exception.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

  // Binary PayloadData {deviceId, jsonData}; the JSON reply, read into a T off the main
  // thread, goes to onDone (never null). A failure gives onFail: the status of a failed reply
  // (404: the backend holds none), 0 when no whole reply came (no answer, cut short, timed
  // out); 400 for a failure while sending, a reply above the size bound, one that is not a T
  // (the literal null and an object naming none of its members included) or a failure inside
  // onDone. With no base address neither is called.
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
  // Reads a reply text into a T (type-erased); throws RecordJsonError. Runs on a worker.
  template <StoredRecord T>
  static std::shared_ptr<void> ParseReply(std::string_view text);

 private:
  using ReplyParser = std::shared_ptr<void> (*)(std::string_view);
  static eng::Task<void> MakeApiRequestImpl(std::string endpoint, std::string deviceId, std::string jsonData,
                                            ReplyParser parse, std::function<void(std::shared_ptr<void>)> onReply,
                                            std::function<void(long)> onFail);
};

template <StoredRecord T>
std::shared_ptr<void> RequestResponseHandler::ParseReply(std::string_view text) {
  auto j = recjson::ParseText(text, T::RecordName);
  // "No record" is the backend's 404, never a 200: a null (or an empty object, which would read
  // as a default record) adopted as "none" would put a new account over real progress.
  if (j.is_null()) throw RecordJsonError(std::string(T::RecordName) + ": the reply is null");
  if (j.is_object() && !recjson::NamesAnyMember<T>(j))
    throw RecordJsonError(std::string(T::RecordName) + ": the reply names none of its members");
  return recjson::RecordFromObject<T>(j, T::RecordName);
}

template <StoredRecord T>
eng::Task<void> RequestResponseHandler::MakeApiRequest(std::string endpoint, std::string deviceId,
                                                       std::string jsonData,
                                                       std::function<void(std::shared_ptr<T>)> onDone,
                                                       std::function<void(long)> onFail) {
  // onDone runs inside the request's failure guard.
  std::function<void(std::shared_ptr<void>)> onReply = [onDone](std::shared_ptr<void> value) {
    if (onDone) onDone(std::static_pointer_cast<T>(std::move(value)));
  };
  return MakeApiRequestImpl(std::move(endpoint), std::move(deviceId), std::move(jsonData), &ParseReply<T>,
                            std::move(onReply), std::move(onFail));
}
