#include "data/storage/RequestResponseHandler.h"

#include "data/storage/GameConfig.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr const char* kJson = "application/json";

void AddCommon(eng::HttpRequest& rq, const BackendSettings& s) {
  rq.method = "POST";
  rq.timeout = s.timeout;
  rq.caInfoFile = s.caFile;
  rq.headers.emplace_back("X-API-Key", s.requestKey);
}

}  // namespace

std::vector<std::uint8_t> RequestResponseHandler::PayloadBytes(const std::string& deviceId, const std::string& json) {
  PayloadData payload;
  payload.DeviceId = deviceId;
  payload.Json = json;
  return Serialize(payload);
}

eng::HttpRequest RequestResponseHandler::BinaryRequest(const BackendSettings& s, const std::string& endpoint,
                                                       std::vector<std::uint8_t> body, bool acceptJson) {
  eng::HttpRequest rq;
  AddCommon(rq, s);
  rq.url = s.baseAddress + endpoint;
  rq.body.assign(body.begin(), body.end());
  rq.headers.emplace_back("Content-Type", s.binaryMediaType);
  if (acceptJson) rq.headers.emplace_back("Accept", kJson);
  rq.headers.emplace_back("DeviceId", GameConfig::DeviceId());
  return rq;
}

eng::Task<eng::HttpResponse> RequestResponseHandler::SendWebRequestAsync(eng::HttpRequest request) {
  eng::TaskCompletionSource<eng::HttpResponse> source;
  auto task = source.GetTask();
  auto done = [source](eng::HttpResponse r) mutable { source.TrySetResult(std::move(r)); };
  eng::HttpClient::Of(eng::World::Current()).Send(std::move(request), std::move(done));
  return task;
}

eng::Task<bool> RequestResponseHandler::SaveToApi(std::string endpoint, std::string deviceId, std::string jsonData) {
  BackendSettings s = BackendSettings::Load();
  if (s.baseAddress.empty()) co_return false;
  bool ok = false;
  try {
    auto body = PayloadBytes(deviceId, jsonData);
    auto request = BinaryRequest(s, endpoint, std::move(body), false);
    auto send = SendWebRequestAsync(std::move(request));
    eng::HttpResponse r = co_await send;
    ok = r.ok();
    if (!ok) eng::Log::Warning("Backend {} failed: status {} {}", endpoint, r.status, r.error);
  } catch (const eng::OperationCanceled&) {
    throw;
  } catch (const std::exception& e) {
    eng::Log::Warning("Backend {} failed: {}", endpoint, e.what());
    ok = false;
  }
  co_return ok;
}

eng::Task<void> RequestResponseHandler::MakeApiRequestImpl(std::string endpoint, std::string deviceId,
                                                           std::string jsonData,
                                                           std::function<void(const std::string&)> onReply,
                                                           std::function<void(long)> onFail) {
  BackendSettings s = BackendSettings::Load();
  if (s.baseAddress.empty()) co_return;
  long failCode = -1;  // -1: no failure
  try {
    auto body = PayloadBytes(deviceId, jsonData);
    auto request = BinaryRequest(s, endpoint, std::move(body), true);
    auto send = SendWebRequestAsync(std::move(request));
    eng::HttpResponse r = co_await send;
    if (r.ok()) {
      onReply(r.body);
    } else {
      eng::Log::Warning("Backend {} failed: status {} {}", endpoint, r.status, r.error);
      failCode = r.status;
    }
  } catch (const eng::OperationCanceled&) {
    throw;
  } catch (const std::exception& e) {
    eng::Log::Warning("Backend {} failed: {}", endpoint, e.what());
    failCode = 400;
  }
  if (failCode >= 0 && onFail) onFail(failCode);
}

eng::Task<bool> RequestResponseHandler::RemovePlayerOnServer(std::string deviceId) {
  BackendSettings s = BackendSettings::Load();
  if (s.baseAddress.empty()) co_return false;
  // Building the body is outside the guard: its failure reaches the caller.
  PayloadData payload;
  payload.DeviceId = deviceId;
  payload.Json = s.removalKey;
  eng::HttpRequest rq;
  AddCommon(rq, s);
  rq.url = s.baseAddress + "api/player/remove";
  rq.body = RecordToJsonText(payload);
  rq.headers.emplace_back("Content-Type", kJson);
  rq.headers.emplace_back("Accept", kJson);
  bool ok = false;
  try {
    auto send = SendWebRequestAsync(std::move(rq));
    eng::HttpResponse r = co_await send;
    ok = r.ok();
    if (!ok) eng::Log::Warning("Backend removal failed: status {} {}", r.status, r.error);
  } catch (const eng::OperationCanceled&) {
    throw;
  } catch (const std::exception& e) {
    eng::Log::Warning("Backend removal failed: {}", e.what());
  }
  co_return ok;
}

eng::Task<PostResult> RequestResponseHandler::PostBinaryAsync(std::string endpoint, std::vector<std::uint8_t> body,
                                                              std::string logText) {
  BackendSettings s = BackendSettings::Load();
  PostResult result;
  if (s.baseAddress.empty()) {
    result.error = "no backend address";
    co_return result;
  }
  try {
    auto request = BinaryRequest(s, endpoint, std::move(body), false);
    auto send = SendWebRequestAsync(std::move(request));
    eng::HttpResponse r = co_await send;
    result.text = r.body;
    result.code = r.status;
    result.success = r.ok();
    if (!result.success) result.error = r.error.empty() ? "status " + std::to_string(r.status) : r.error;
    eng::Log::Info("{}: status {}", logText, r.status);
  } catch (const eng::OperationCanceled&) {
    throw;
  } catch (const std::exception& e) {
    result = PostResult{};
    result.error = e.what();
  }
  co_return result;
}
