/*
 * Posts payloads to the backend and turns what comes back into a flag, a code or a parsed record.
 * Each entry point loads the settings afresh and gives up before sending when the base address is
 * empty. The others build a request and pass it through SendBounded, which collects the reply in a
 * size-limited sink while SendWebRequestAsync turns the HTTP client's callback into an awaitable
 * task. A BoundedReply then decides success and the failure code, so the entry points agree on
 * what a cut-off or oversized reply means.
 */
#include "data/storage/RequestResponseHandler.h"

#include "data/storage/GameConfig.h"
#include "engine/async/RunOnWorker.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"

namespace {

constexpr const char* kJson = "application/json";

// Shared by the binary requests and the JSON removal. Content type, Accept and device id differ
// between them, so the callers add those.
void AddCommon(eng::HttpRequest& rq, const BackendSettings& s) {
  rq.method = "POST";
  rq.timeout = s.timeout;
  rq.caInfoFile = s.caFile;
  rq.headers.emplace_back("X-API-Key", s.requestKey);
}

// The reply body, kept as it arrives (on the transfer's thread) up to the bound.
struct ReplySink {
  explicit ReplySink(std::size_t limit) : limit(limit) {}
  bool Append(const char* data, std::size_t n) {
    // Subtracting avoids the overflow that text.size() + n could have, and cannot wrap because
    // text never grows past limit. With limit 10 and 8 bytes held, a chunk of 2 fits exactly; a
    // chunk of 3 is refused whole, so none of it is stored.
    if (n > limit - text.size()) {
      tooLarge = true;
      return false;  // stops the transfer
    }
    text.append(data, n);
    return true;
  }
  const std::size_t limit;
  std::string text;
  bool tooLarge = false;
};

struct BoundedReply {
  eng::HttpResponse response;
  bool tooLarge = false;
  bool ok() const { return !tooLarge && response.ok(); }
  // The code a failed request reports: never a success status. A reply cut short or timed out
  // after its headers still carries the 2xx the server began with; no whole reply came.
  long FailureCode() const {
    // Tested before the status, since an oversized reply may have arrived under a 200. Otherwise a
    // 404 stays 404, while a failed transfer with status 200 becomes 0.
    if (tooLarge) return 400;
    const long status = response.status;
    return status >= 200 && status < 300 ? 0 : status;
  }
  std::string Describe(std::size_t limit) const {
    if (tooLarge) return "reply larger than " + std::to_string(limit) + " bytes";
    return "status " + std::to_string(response.status) + (response.error.empty() ? "" : " " + response.error);
  }
};

eng::Task<BoundedReply> SendBounded(eng::HttpRequest request, std::size_t limit) {
  // Shared with the callback, so the sink lives as long as whichever of the two holds it longer.
  auto sink = std::make_shared<ReplySink>(limit);
  request.onData = [sink](const char* data, std::size_t n) { return sink->Append(data, n); };
  auto send = RequestResponseHandler::SendWebRequestAsync(std::move(request));
  eng::HttpResponse response = co_await send;
  // The transfer is over: its thread no longer touches the sink.
  BoundedReply reply;
  reply.response = std::move(response);
  // The bytes went to the sink, so they are put back where callers look for a reply's body.
  reply.response.body = std::move(sink->text);
  reply.tooLarge = sink->tooLarge;
  co_return reply;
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
  // Taken from the stored id, not from the payload: the header and the DeviceId inside the body
  // can differ if a caller passes another id.
  rq.headers.emplace_back("DeviceId", GameConfig::DeviceId());
  return rq;
}

eng::Task<eng::HttpResponse> RequestResponseHandler::SendWebRequestAsync(eng::HttpRequest request) {
  eng::TaskCompletionSource<eng::HttpResponse> source;
  auto task = source.GetTask();
  // The callback carries its own copy of the source, because this function returns before the
  // transfer ends.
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
    auto send = SendBounded(std::move(request), s.maxReplyBytes);
    BoundedReply r = co_await send;
    ok = r.ok();
    if (!ok) eng::Log::Warning("Backend {} failed: {}", endpoint, r.Describe(s.maxReplyBytes));
  } catch (const eng::OperationCanceled&) {
    // Cancellation is passed on, not reported as a failed save; this handler has to stand before
    // the general one.
    throw;
  } catch (const std::exception& e) {
    eng::Log::Warning("Backend {} failed: {}", endpoint, e.what());
    ok = false;
  }
  co_return ok;
}

eng::Task<void> RequestResponseHandler::MakeApiRequestImpl(std::string endpoint, std::string deviceId,
                                                           std::string jsonData, ReplyParser parse,
                                                           std::function<void(std::shared_ptr<void>)> onReply,
                                                           std::function<void(long)> onFail) {
  BackendSettings s = BackendSettings::Load();
  if (s.baseAddress.empty()) co_return;
  // 0 is a real code here (no whole reply), so "no failure" needs a negative value.
  long failCode = -1;  // -1: no failure
  try {
    auto body = PayloadBytes(deviceId, jsonData);
    auto request = BinaryRequest(s, endpoint, std::move(body), true);
    auto send = SendBounded(std::move(request), s.maxReplyBytes);
    BoundedReply r = co_await send;
    if (r.ok()) {
      // Parsing a reply of megabytes takes milliseconds: not on the main thread.
      auto read = eng::RunOnWorker([parse, text = std::move(r.response.body)] { return parse(text); });
      std::shared_ptr<void> value = co_await read;
      // Inside the try on purpose: an exception from the parser or from the receiver lands in the
      // handler below and becomes 400.
      onReply(std::move(value));
    } else {
      eng::Log::Warning("Backend {} failed: {}", endpoint, r.Describe(s.maxReplyBytes));
      failCode = r.FailureCode();
    }
  } catch (const eng::OperationCanceled&) {
    throw;
  } catch (const std::exception& e) {
    eng::Log::Warning("Backend {} failed: {}", endpoint, e.what());
    failCode = 400;
  }
  // Called after the try block, so an exception thrown by onFail is not caught here and cannot
  // trigger a second call.
  if (failCode >= 0 && onFail) onFail(failCode);
}

eng::Task<bool> RequestResponseHandler::RemovePlayerOnServer(std::string deviceId) {
  BackendSettings s = BackendSettings::Load();
  if (s.baseAddress.empty()) co_return false;
  // Building the body is outside the guard: its failure reaches the caller.
  PayloadData payload;
  payload.DeviceId = deviceId;
  // The Json field carries the removal key here, where the other payloads carry the caller's JSON.
  payload.Json = s.removalKey;
  // Built by hand because BinaryRequest would add the binary content type and the DeviceId header.
  eng::HttpRequest rq;
  AddCommon(rq, s);
  rq.url = s.baseAddress + "api/player/remove";
  rq.body = RecordToJsonText(payload);
  rq.headers.emplace_back("Content-Type", kJson);
  rq.headers.emplace_back("Accept", kJson);
  bool ok = false;
  try {
    auto send = SendBounded(std::move(rq), s.maxReplyBytes);
    BoundedReply r = co_await send;
    ok = r.ok();
    if (!ok) eng::Log::Warning("Backend removal failed: {}", r.Describe(s.maxReplyBytes));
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
    auto send = SendBounded(std::move(request), s.maxReplyBytes);
    BoundedReply r = co_await send;
    result.success = r.ok();
    // A success keeps its exact 2xx status; a reply cut short after a 200 gives 0, an oversized
    // one 400.
    result.code = result.success ? r.response.status : r.FailureCode();
    // The text of a failed reply is kept too, as it may explain the error. An oversized one is
    // dropped, being only a beginning.
    if (!r.tooLarge) result.text = std::move(r.response.body);
    // The condition groups as (tooLarge or no transfer error): Describe then supplies the text,
    // otherwise the transfer's own error is used.
    if (!result.success) result.error = r.tooLarge || r.response.error.empty() ? r.Describe(s.maxReplyBytes) : r.response.error;
    eng::Log::Info("{}: status {}", logText, r.response.status);
  } catch (const eng::OperationCanceled&) {
    throw;
  } catch (const std::exception& e) {
    // Starts from a blank result, so fields set before the exception cannot leave success or a
    // code beside the error.
    result = PostResult{};
    result.error = e.what();
  }
  co_return result;
}
