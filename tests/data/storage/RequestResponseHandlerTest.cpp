/*
 * Exercises the backend request code end to end, over HTTP against a loopback server whose reply
 * for a path is scripted by the test. The fixture writes backend.json into the test profile, then
 * steps the headless world until a request's task ends, and the tests compare what the server
 * received with what the caller got. Later requests follow a rewritten backend.json, so a test can
 * change the address, time-out or reply bound halfway. The failure codes are fixed here: an HTTP
 * error keeps its status, a reply that arrived but cannot be used gives 400, and a transport
 * failure gives 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "data/records/PlayerData.h"
#include "data/records/RecordJson.h"
#include "data/records/TimeServer.h"
#include "data/storage/GameConfig.h"
#include "data/storage/RequestResponseHandler.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/SamplePlayerData.h"

using testing_support::LoopbackServer;
using testing_support::ScriptedReply;

namespace {

const std::string kRequestKey = "0123456789abcdef0123456789abcdef0123";  // 36 characters
const std::string kRemovalKey = "fedcba9876543210fedcba9876543210";      // 32 characters
const std::string kMediaType = "application/x-record";

class RequestResponseHandlerTest : public testing_support::HeadlessWorld {
 protected:
  // The base SetUp runs first because Configure needs the profile folder. The watcher is added
  // before any request is made, so the lines logged by a test's requests are gathered.
  void SetUp() override {
    HeadlessWorld::SetUp();
    logWatch_ = eng::Log::AddWatcher([this](eng::LogLevel, std::string_view line) {
      std::lock_guard<std::mutex> lock(logMutex_);
      log_.emplace_back(line);
    });
    Configure(server_.baseUrl(), 2000);
  }
  // Gives each test in this fixture one more check: neither key may appear in a gathered log line.
  // The watcher captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override {
    eng::Log::RemoveWatcher(logWatch_);
    std::lock_guard<std::mutex> lock(logMutex_);
    for (const auto& line : log_) {
      EXPECT_EQ(line.find(kRequestKey), std::string::npos) << "a key was logged: " << line;
      EXPECT_EQ(line.find(kRemovalKey), std::string::npos) << "a key was logged: " << line;
    }
    log_.clear();
    HeadlessWorld::TearDown();
  }
  // Replaces backend.json as a whole. The temporary stream is destroyed at the end of its
  // statement, which flushes and closes the file before the next request can read it.
  void Configure(const std::string& base, int timeoutMs, long long maxReplyBytes = 0) {
    nlohmann::json j{{"baseAddress", base},
                     {"requestKey", kRequestKey},
                     {"removalKey", kRemovalKey},
                     {"binaryMediaType", kMediaType},
                     {"timeoutMs", timeoutMs}};
    // Zero leaves the member out of the file, so the built-in bound applies instead of a bound of
    // zero.
    if (maxReplyBytes > 0) j["maxReplyBytes"] = maxReplyBytes;
    std::ofstream(profile() / "backend.json") << j.dump();
  }
  // Drives the world by hand until the task ends, for at most 10 seconds, so a stuck request fails
  // the test instead of hanging it. The limit must stay above the longest configured time-out,
  // 5000 ms here. An unfinished or failed task yields T{}, which is false for bool; the
  // expectation on IsSucceeded is what keeps an EXPECT_FALSE around this call from passing by
  // accident.
  template <typename T>
  T Await(eng::Task<T> task) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (task.IsPending() && std::chrono::steady_clock::now() < until) {
      Step();
      if (task.IsPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(task.IsSucceeded());
    // For a void task the return is discarded at compile time, as T{} and GetResult have no value
    // to give back.
    if constexpr (!std::is_void_v<T>) return task.IsSucceeded() ? task.GetResult() : T{};
  }
  // Calls and values are kept apart: doneCalled tells a callback that delivered null from one that
  // never ran, and an empty failCode differs from code 0, which is a real result.
  struct FetchOutcome {
    std::shared_ptr<PlayerData> done;
    bool doneCalled = false;
    std::optional<long> failCode;
  };
  // Both callbacks hold a reference to the local out, so the task has to end inside Await, before
  // this method returns.
  FetchOutcome Fetch(bool throwInDone = false) {
    FetchOutcome out;
    std::function<void(std::shared_ptr<PlayerData>)> onDone = [&out, throwInDone](std::shared_ptr<PlayerData> p) {
      out.doneCalled = true;
      out.done = std::move(p);
      // Thrown after the outcome is stored, so a test can see both that onDone ran and how its
      // failure was reported.
      if (throwInDone) throw std::runtime_error("caller failed");
    };
    std::function<void(long)> onFail = [&out](long code) { out.failCode = code; };
    Await(RequestResponseHandler::MakeApiRequest<PlayerData>("api/player/get", "dev-1", "", onDone, onFail));
    return out;
  }

  LoopbackServer server_;
  int logWatch_ = 0;
  // Guards log_, which the watcher fills and TearDown reads.
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace

TEST_F(RequestResponseHandlerTest, SaveSendsTheRecordAsJsonInsideABinaryPayload) {
  server_.SetReply("/api/player/save", ScriptedReply{200, "{}"});
  auto record = testing_support::MakeSamplePlayerData();
  EXPECT_TRUE(Await(RequestResponseHandler::SaveToApi("api/player/save", "dev-1", RecordToJsonText(*record))));
  auto seen = server_.requests();
  // Must be an ASSERT, as the next line indexes the list.
  ASSERT_EQ(seen.size(), 1u);
  const auto& rq = seen[0];
  EXPECT_EQ(rq.method, "POST");
  EXPECT_EQ(rq.path, "/api/player/save");
  EXPECT_EQ(rq.Header("X-API-Key"), kRequestKey);
  EXPECT_EQ(rq.Header("Content-Type"), kMediaType);
  EXPECT_EQ(rq.Header("DeviceId"), GameConfig::DeviceId());
  // A save reads no record back and sends no Accept header, unlike a fetch.
  EXPECT_FALSE(rq.HasHeader("Accept"));
  std::vector<std::uint8_t> body(rq.body.begin(), rq.body.end());
  EXPECT_EQ(body[0], 2);  // a two-member record
  auto payload = DeserializeExact<PayloadData>(body);
  ASSERT_TRUE(payload);
  EXPECT_EQ(payload->DeviceId, "dev-1");
  auto sent = RecordFromJsonText<PlayerData>(*payload->Json);
  // Comparing the serialized bytes checks the members' values; the two records are separate
  // objects.
  EXPECT_EQ(Serialize(sent), Serialize(record));
}

TEST_F(RequestResponseHandlerTest, SaveAnswersFalseOnEveryKindOfFailure) {
  server_.SetReply("/api/player/save", ScriptedReply{500, "no"});
  EXPECT_FALSE(Await(RequestResponseHandler::SaveToApi("api/player/save", "d", "{}")));
  server_.SetReply("/api/player/save", ScriptedReply{200, "", "", true});
  // The reply above never completes, so a short time-out keeps this step to about 200 ms.
  Configure(server_.baseUrl(), 200);
  EXPECT_FALSE(Await(RequestResponseHandler::SaveToApi("api/player/save", "d", "{}")));  // time-out
  Configure("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/", 2000);
  EXPECT_FALSE(Await(RequestResponseHandler::SaveToApi("api/player/save", "d", "{}")));  // refused
}

// Starts with a successful fetch to fix the request's headers and the record's round trip, then
// runs the failures. A caller can act on 404 alone as "no record" because the others map to
// different codes: 500 stays 500, a 200 with unusable JSON becomes 400, and no answer becomes 0.
TEST_F(RequestResponseHandlerTest, FetchTellsNoRecordFromOtherFailures) {
  auto record = testing_support::MakeSamplePlayerData();
  server_.SetReply("/api/player/get", ScriptedReply{200, RecordToJsonText(*record)});
  auto ok = Fetch();
  ASSERT_TRUE(ok.done);
  EXPECT_EQ(Serialize(ok.done), Serialize(record));
  EXPECT_FALSE(ok.failCode);
  auto seen = server_.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("Accept"), "application/json");
  EXPECT_EQ(seen[0].Header("Content-Type"), kMediaType);
  EXPECT_EQ(seen[0].Header("DeviceId"), GameConfig::DeviceId());
  std::vector<std::uint8_t> body(seen[0].body.begin(), seen[0].body.end());
  EXPECT_EQ(DeserializeExact<PayloadData>(body)->Json, "");

  struct Case {
    const char* what;
    ScriptedReply reply;
    int timeoutMs;
    long want;
  } cases[] = {
      {"no record", ScriptedReply{404, "{}"}, 2000, 404},
      {"server error", ScriptedReply{500, "{}"}, 2000, 500},
      {"bad JSON", ScriptedReply{200, "{not json"}, 2000, 400},
      {"JSON of the wrong shape", ScriptedReply{200, R"({"LevelDisplay":"x"})"}, 2000, 400},
      {"never answers", ScriptedReply{200, "", "", true}, 200, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.SetReply("/api/player/get", c.reply);
    Configure(server_.baseUrl(), c.timeoutMs);
    auto out = Fetch();
    EXPECT_FALSE(out.doneCalled);
    ASSERT_TRUE(out.failCode);
    EXPECT_EQ(*out.failCode, c.want);
  }
  // A refused connection gives the same 0 as a time-out, since neither produced a usable HTTP
  // answer.
  Configure("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/", 2000);
  auto refused = Fetch();
  ASSERT_TRUE(refused.failCode);
  EXPECT_EQ(*refused.failCode, 0);
}

// The callbacks are not exclusive: when onDone throws, onFail still follows with 400, although the
// reply was a good 200. Code in onFail must therefore allow for an onDone that has already done
// part of its work.
TEST_F(RequestResponseHandlerTest, AFailureInsideOnDoneIsOnFail400) {
  server_.SetReply("/api/player/get", ScriptedReply{200, R"({"LevelDisplay": 4})"});
  auto out = Fetch(true);
  EXPECT_TRUE(out.doneCalled);
  ASSERT_TRUE(out.failCode);
  EXPECT_EQ(*out.failCode, 400);
}

// What the boot decides from: a record, or a failure that never carries a success code, so
// nothing half-read or empty can be adopted over real progress. Only 404 means "no record".
TEST_F(RequestResponseHandlerTest, RepliesTheBootMeets) {
  const std::string record = RecordToJsonText(*testing_support::MakeSamplePlayerData());
  // Sends 40 bytes while announcing the full length, so the connection ends early. This needs a
  // sample record longer than 40 bytes; otherwise the reply would be complete and the case would
  // test nothing.
  ScriptedReply truncated{200, record.substr(0, 40)};
  truncated.declaredLength = record.size();
  ScriptedReply stalled = truncated;
  // Same short body, but the connection stays open, so it is the 300 ms time-out that ends it. The
  // status 200 has been sent by then, and the expected code is still 0.
  stalled.hangAfterBody = true;
  struct Case {
    const char* what;
    ScriptedReply reply;
    int timeoutMs;
    bool wantDone;
    long wantFail;  // -1: onFail not called
  } cases[] = {
      {"null is a bad reply, not \"no record\"", ScriptedReply{200, "null"}, 2000, false, 400},
      {"null among spaces", ScriptedReply{200, " null\n"}, 2000, false, 400},
      {"404: no record", ScriptedReply{404, "{}"}, 2000, false, 404},
      {"an empty object is no record", ScriptedReply{200, "{}"}, 2000, false, 400},
      {"an object naming no member", ScriptedReply{200, R"({"Unknown": 1})"}, 2000, false, 400},
      {"cut short", truncated, 2000, false, 0},
      {"timed out after the headers", stalled, 300, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.SetReply("/api/player/get", c.reply);
    Configure(server_.baseUrl(), c.timeoutMs);
    auto out = Fetch();
    EXPECT_EQ(out.doneCalled, c.wantDone);
    EXPECT_FALSE(out.done);
    // An onFail that was never called reads as -1 here, so it cannot be mistaken for the transport
    // code 0.
    EXPECT_EQ(out.failCode.value_or(-1), c.wantFail);
  }
}

TEST_F(RequestResponseHandlerTest, TransportFailuresNeverReportASuccessCode) {
  ScriptedReply truncated{200, "hello"};
  // Only 5 of the 100 announced bytes arrive. The post must then report code 0 with an error text,
  // not the 200 from the status line.
  truncated.declaredLength = 100;
  // The scripted path has a leading slash, while the endpoint passed to the request does not.
  server_.SetReply("/x", truncated);
  auto post = Await(RequestResponseHandler::PostBinaryAsync("x", {1}, "posting x"));
  EXPECT_FALSE(post.success);
  EXPECT_EQ(post.code, 0);
  EXPECT_FALSE(post.error.empty());
  server_.SetReply("/api/player/save", truncated);
  EXPECT_FALSE(Await(RequestResponseHandler::SaveToApi("api/player/save", "d", "{}")));
}

// A record is a few kilobytes; a reply far larger is refused as it arrives, so it can neither
// exhaust memory nor hold up a frame. The reply here announces 100 MB and never ends: only a
// refusal while it streams answers before the time-out (which would report 0).
TEST_F(RequestResponseHandlerTest, AReplyAboveTheBoundIsRefusedWhileItArrives) {
  ScriptedReply endless{200, R"({"NickName":")" + std::string(1 << 20, 'a')};
  endless.declaredLength = 100u << 20;
  endless.hangAfterBody = true;
  server_.SetReply("/api/player/get", endless);
  // The bound is 65536 bytes and the server sends 1048576 letters at once, 16 times as much, so
  // the refusal does not depend on the rest of the announced body. The 5 second time-out is below
  // the 10 seconds Await allows, so a missing refusal would show up as code 0.
  Configure(server_.baseUrl(), 5000, 64 << 10);
  auto bounded = Fetch();
  EXPECT_FALSE(bounded.doneCalled);
  EXPECT_EQ(bounded.failCode.value_or(-1), 400);
  server_.Release();

  // The default bound: a whole, valid record of 5 MB is refused too.
  server_.SetReply("/api/player/get", ScriptedReply{200, R"({"NickName":")" + std::string(5 << 20, 'a') + R"("})"});
  // Rewriting the file without maxReplyBytes drops the 64 KB bound set above.
  Configure(server_.baseUrl(), 5000);
  auto large = Fetch();
  EXPECT_FALSE(large.doneCalled);
  EXPECT_EQ(large.failCode.value_or(-1), 400);
  // The raw post keeps to the same bound. It reports 400 although the server said 200, and hands
  // over no part of the text.
  auto save = Await(RequestResponseHandler::PostBinaryAsync("api/player/get", {1}, "posting"));
  EXPECT_FALSE(save.success);
  EXPECT_EQ(save.code, 400);
  EXPECT_TRUE(save.text.empty());
}

TEST_F(RequestResponseHandlerTest, NestingDeeperThanAnyRecordIsRefused) {
  const int depth = 100000;
  // The brackets balance, 100000 opening and 100000 closing, so the text is valid JSON and the 400
  // cannot come from a syntax error.
  std::string deep = R"({"NickName":"x","Extra":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  server_.SetReply("/api/player/get", ScriptedReply{200, deep});
  auto out = Fetch();
  EXPECT_FALSE(out.doneCalled);
  EXPECT_EQ(out.failCode.value_or(-1), 400);
  // Brackets inside texts are not nesting.
  server_.SetReply("/api/player/get", ScriptedReply{200, R"({"NickName":")" + std::string(depth, '[') + R"("})"});
  auto text = Fetch();
  ASSERT_TRUE(text.done);
  // The full length shows that the text was neither cut nor refused for its brackets.
  EXPECT_EQ(text.done->NickName->size(), static_cast<std::size_t>(depth));
}

TEST_F(RequestResponseHandlerTest, ServerTime) {
  // Both members name the same moment in UTC: 1767571200 is midnight on 2026-01-05, and 10 hours
  // add 36000 to make 1767607200. The test expects each to arrive exactly as sent.
  server_.SetReply("/api/player/time", ScriptedReply{200, R"({"serverTime":"2026-01-05 10:00:00","epoch":1767607200})"});
  std::shared_ptr<TimeServer> got;
  std::function<void(std::shared_ptr<TimeServer>)> onDone = [&](std::shared_ptr<TimeServer> t) { got = t; };
  std::function<void(long)> onFail = [](long code) { ADD_FAILURE() << code; };
  Await(RequestResponseHandler::MakeApiRequest<TimeServer>("api/player/time", "d", "", onDone, onFail));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->serverTime, "2026-01-05 10:00:00");
  EXPECT_EQ(got->epoch, 1767607200);
}

// Removal uses both keys in different places: the request key travels in the header, as for other
// requests, and the removal key in the body's Json member. The device is named in the body only.
TEST_F(RequestResponseHandlerTest, RemovalSendsJsonWithoutTheDeviceIdHeader) {
  server_.SetReply("/api/player/remove", ScriptedReply{200, "{}"});
  EXPECT_TRUE(Await(RequestResponseHandler::RemovePlayerOnServer("dev-9")));
  auto seen = server_.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/api/player/remove");
  EXPECT_FALSE(seen[0].HasHeader("DeviceId"));
  EXPECT_EQ(seen[0].Header("X-API-Key"), kRequestKey);
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("Accept"), "application/json");
  auto j = nlohmann::json::parse(seen[0].body);
  // Compares the whole object, so an additional member would fail too. The inner parentheses keep
  // the macro from splitting its arguments at the commas in the braces.
  EXPECT_EQ(j, (nlohmann::json{{"DeviceId", "dev-9"}, {"Json", kRemovalKey}}));

  server_.SetReply("/api/player/remove", ScriptedReply{403, "{}"});
  EXPECT_FALSE(Await(RequestResponseHandler::RemovePlayerOnServer("dev-9")));
}

TEST_F(RequestResponseHandlerTest, PostBinaryGivesTextCodeAndError) {
  server_.SetReply("/x", ScriptedReply{200, "hello", "text/plain"});
  auto ok = Await(RequestResponseHandler::PostBinaryAsync("x", {1, 2, 3}, "posting x"));
  EXPECT_TRUE(ok.success);
  EXPECT_EQ(ok.text, "hello");
  EXPECT_EQ(ok.code, 200);
  EXPECT_EQ(ok.error, "");
  // The explicit length of 3 makes this a comparison of raw bytes, not of a terminated string.
  EXPECT_EQ(server_.requests().back().body, std::string("\x01\x02\x03", 3));
  server_.SetReply("/x", ScriptedReply{500, "bad", "text/plain"});
  auto bad = Await(RequestResponseHandler::PostBinaryAsync("x", {1}, "posting x"));
  EXPECT_FALSE(bad.success);
  // An HTTP error keeps the server's text beside its status, unlike a reply refused for its size,
  // whose text is empty.
  EXPECT_EQ(bad.text, "bad");
  EXPECT_EQ(bad.code, 500);
  EXPECT_FALSE(bad.error.empty());
}

// With no backend configured, a save or removal answers false, and a fetch's task succeeds without
// calling onDone or onFail. A caller must therefore not wait for one of the callbacks to learn
// that the request is over.
TEST_F(RequestResponseHandlerTest, WithoutABaseAddressNothingIsSent) {
  std::filesystem::remove(profile() / "backend.json");
  EXPECT_FALSE(Await(RequestResponseHandler::SaveToApi("api/player/save", "d", "{}")));
  bool called = false;
  std::function<void(std::shared_ptr<PlayerData>)> onDone = [&](std::shared_ptr<PlayerData>) { called = true; };
  std::function<void(long)> onFail = [&](long) { called = true; };
  Await(RequestResponseHandler::MakeApiRequest<PlayerData>("api/player/get", "d", "", onDone, onFail));
  EXPECT_FALSE(called);
  EXPECT_FALSE(Await(RequestResponseHandler::RemovePlayerOnServer("d")));
  EXPECT_EQ(server_.requestCount(), 0u);
}

// A backend address in plain http to another machine would send the key and the record in
// clear: the backend stays off, says why once, and nothing is sent; loopback keeps working.
TEST_F(RequestResponseHandlerTest, APlainHttpBackendOnAnotherMachineIsRefused) {
  // Empties the reports first, so that the count of one below covers this test alone.
  eng::CrashReports::Clear();
  Configure("http://backend.invalid:8080/", 2000);
  BackendSettings s = BackendSettings::Load();
  // The refused address is blanked on loading and the reason is kept in problem, so requests then
  // behave as if no backend were set.
  EXPECT_TRUE(s.baseAddress.empty());
  EXPECT_NE(s.problem.find("plain http is refused for backend.invalid"), std::string::npos) << s.problem;
  BackendSettings::Load();
  ASSERT_EQ(eng::CrashReports::All().size(), 1u);  // once, not at every request
  EXPECT_NE(eng::CrashReports::All()[0].detail.find("backend.invalid"), std::string::npos);
  EXPECT_FALSE(Await(RequestResponseHandler::SaveToApi("api/player/save", "d", "{}")));
  auto fetched = Fetch();
  EXPECT_FALSE(fetched.doneCalled);
  // An empty queue shows that the request was never started, rather than started and still
  // waiting.
  EXPECT_EQ(eng::HttpClient::Of(*world_).pending(), 0u);

  // The same process recovers as soon as the file names an accepted address; the earlier refusal
  // does not stick.
  Configure(server_.baseUrl(), 2000);
  EXPECT_TRUE(BackendSettings::Load().problem.empty());
  server_.SetReply("/api/player/save", ScriptedReply{200, "{}"});
  EXPECT_TRUE(Await(RequestResponseHandler::SaveToApi("api/player/save", "d", "{}")));
}
