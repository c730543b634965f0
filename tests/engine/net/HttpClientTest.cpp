/*
 * Sends real HTTP requests from the engine's client to a loopback server and checks both the
 * response and what the server saw. Most tests script a reply or some content on the fixture's
 * server, build a request and hand it to Run, which sends it and steps world frames until the
 * completion has fired. Completions arrive in stepped frames on the main thread, so a test that
 * calls Send directly has to step the world itself. The tests expect status 0 when no reply
 * arrived, and use timedOut, aborted and error to tell the causes apart.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"

using namespace eng;
using testing_support::LoopbackServer;
using testing_support::ScriptedReply;

namespace {

// gtest builds a new fixture object for each test, so replies scripted on server_ in one test are
// not seen by another.
class HttpClientTest : public testing_support::HeadlessWorld {
 protected:
  // Steps frames until the reply arrives (network time is real; a bound keeps a fault from hanging).
  HttpResponse Run(HttpRequest rq) {
    std::optional<HttpResponse> got;
    // Send must return before the completion runs. The flag is true only while Send is on the
    // stack, and the lambda copies it, so a completion called from within Send is caught by the
    // check after the call.
    bool insideSend = true;
    bool deliveredInsideSend = false;
    HttpClient::Of(*world_).Send(std::move(rq), [&](HttpResponse r) {
      deliveredInsideSend = insideSend;
      EXPECT_TRUE(world_->IsMainThread());
      got = std::move(r);
    });
    insideSend = false;
    EXPECT_FALSE(deliveredInsideSend);
    // The steady clock keeps a change of the system time from stretching or cutting the ten
    // seconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < until) {
      Step();
      // The socket needs real time. Without the pause the loop would spin through frames while the
      // reply is still on its way.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(got) << "no completion";
    // After a wait that ran out, value_or yields a default response instead of throwing, so the
    // caller's own checks still run and report.
    return got.value_or(HttpResponse{});
  }
  LoopbackServer server_;
};

}  // namespace

TEST_F(HttpClientTest, PostSendsHeadersAndBodyAndReadsTheReply) {
  server_.SetReply("/api/x", ScriptedReply{201, R"({"a":1})"});
  HttpRequest rq;
  rq.method = "POST";
  rq.url = server_.baseUrl() + "api/x";
  rq.headers = {{"X-Test", "yes"}, {"Content-Type", "application/octet-stream"}};
  // The length 4 is needed because the first byte is zero: built from the pointer alone, the
  // string would stop there and be empty. The bytes are 00, 01, FF and 'z'.
  rq.body = std::string("\x00\x01\xFFz", 4);
  auto r = Run(rq);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.status, 201);
  EXPECT_EQ(r.body, R"({"a":1})");
  // No content type was scripted above, so this expects the one the loopback server sends by
  // default.
  EXPECT_EQ(r.Header("content-type"), "application/json");
  auto seen = server_.requests();
  // One request exactly, so a silent resend would fail here. The ASSERT also stops the test before
  // seen[0] is read from an empty list.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/api/x");
  EXPECT_EQ(seen[0].Header("X-Test"), "yes");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(seen[0].body, std::string("\x00\x01\xFFz", 4));
}

// A 404 is a complete reply, so the status is filled and error stays empty although ok() is false.
// A timeout and a refused connection bring no reply: the status stays 0, and timedOut or error
// carries the cause.
TEST_F(HttpClientTest, FailuresAreToldApart) {
  server_.SetReply("/missing", ScriptedReply{404, "{}"});
  server_.SetReply("/broken", ScriptedReply{500, "oops"});
  server_.SetReply("/hang", ScriptedReply{200, "", "", true});

  auto notFound = Run(HttpRequest::Get(server_.baseUrl() + "missing"));
  EXPECT_FALSE(notFound.ok());
  EXPECT_EQ(notFound.status, 404);
  EXPECT_TRUE(notFound.error.empty());

  auto broken = Run(HttpRequest::Get(server_.baseUrl() + "broken"));
  EXPECT_EQ(broken.status, 500);
  EXPECT_EQ(broken.body, "oops");

  auto hang = HttpRequest::Get(server_.baseUrl() + "hang");
  // Far below the ten seconds Run waits, so the request's own limit ends it first.
  hang.timeout = std::chrono::milliseconds(300);
  auto timedOut = Run(hang);
  EXPECT_FALSE(timedOut.ok());
  EXPECT_TRUE(timedOut.timedOut);
  EXPECT_EQ(timedOut.status, 0);

  auto refused = Run(HttpRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/"));
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(refused.error.empty());
  EXPECT_EQ(refused.status, 0);
}

TEST_F(HttpClientTest, RangesAndStreaming) {
  std::string content;
  // The letters repeat every 26 bytes, so a range that starts one byte off shows up in the
  // comparison: byte 10 is 'k', byte 11 is 'l'.
  for (int i = 0; i < 100000; ++i) content.push_back(static_cast<char>('a' + i % 26));
  server_.SetContent("/file", content);

  auto part = HttpRequest::Get(server_.baseUrl() + "file");
  // Both ends are inclusive: 10 to 19 is ten bytes, the same as substr(10, 10).
  part.range = std::make_pair<std::int64_t, std::int64_t>(10, 19);
  auto r = Run(part);
  EXPECT_EQ(r.status, 206);
  EXPECT_EQ(r.body, content.substr(10, 10));

  auto tail = HttpRequest::Get(server_.baseUrl() + "file");
  // An end of -1 leaves the range open, so this asks for the last ten of the 100000 bytes.
  tail.range = std::make_pair<std::int64_t, std::int64_t>(99990, -1);
  EXPECT_EQ(Run(tail).body, content.substr(99990));

  std::string streamed;
  std::size_t calls = 0;
  auto stream = HttpRequest::Get(server_.baseUrl() + "file");
  // With onData set, the bytes go to the callback and the response body stays empty. Returning
  // true asks for more; how the content is cut into chunks is not fixed, so the test asks only for
  // at least one call.
  stream.onData = [&](const char* d, std::size_t n) {
    streamed.append(d, n);
    ++calls;
    return true;
  };
  auto s = Run(stream);
  EXPECT_TRUE(s.ok());
  EXPECT_TRUE(s.body.empty());
  EXPECT_EQ(streamed, content);
  EXPECT_GE(calls, 1u);

  auto refuse = HttpRequest::Get(server_.baseUrl() + "file");
  refuse.onData = [](const char*, std::size_t) { return false; };
  auto stopped = Run(refuse);
  EXPECT_FALSE(stopped.ok());
  EXPECT_TRUE(stopped.aborted);
}

TEST_F(HttpClientTest, AbortEndsAHangingTransfer) {
  server_.SetReply("/hang", ScriptedReply{200, "", "", true});
  auto& http = HttpClient::Of(*world_);
  std::optional<HttpResponse> got;
  auto id = http.Send(HttpRequest::Get(server_.baseUrl() + "hang"), [&](HttpResponse r) { got = std::move(r); });
  EXPECT_EQ(http.pending(), 1u);
  // Gives the request up to 250 ms (5 times 50) to reach the server, so that the abort normally
  // meets a transfer under way.
  for (int i = 0; i < 5 && server_.requestCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // An aborted request still gets its completion, which is why the loop below keeps stepping until
  // got is filled.
  http.Abort(id);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!got && std::chrono::steady_clock::now() < until) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->aborted);
  EXPECT_FALSE(got->ok());
  EXPECT_EQ(http.pending(), 0u);
}

// The port belongs to the running server, so the connection itself is accepted and the failure has
// to come from TLS.
TEST_F(HttpClientTest, TlsVerificationStaysOn) {
  // An https request to a plain-HTTP loopback port fails in the handshake, never falls back.
  auto r = Run(HttpRequest::Get("https://127.0.0.1:" + std::to_string(server_.port()) + "/x"));
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.error.empty());
}

// What a request carries (keys, records) never crosses the network in clear: plain http only
// to this machine, https anywhere, nothing else.
TEST_F(HttpClientTest, PlainHttpGoesOnlyToThisMachine) {
  // Several refused rows only look local, such as localhost as the first part of a longer host
  // name or an IPv4 address mapped into IPv6. The allowed rows include upper case, a trailing dot
  // and a second address of the loopback range.
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"http://127.0.0.1:8080/api/", true},
      {"http://127.3.4.5/", true},
      {"http://localhost/api/", true},
      {"HTTP://LOCALHOST./", true},
      {"http://[::1]:9000/", true},
      {"https://backend.example.com/api/", true},
      {"https://10.0.0.2/", true},
      {"http://backend.example.com/api/", false},
      {"http://10.0.0.2:8080/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://localhost.example.com/", false},
      {"http://user@backend.example.com/", false},
      {"http://[::ffff:10.0.0.2]/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"not an address", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // RefusedUrl returns the reason for a refusal, so an empty string means the address may be
    // used.
    EXPECT_EQ(HttpClient::RefusedUrl(c.url).empty(), c.allowed) << HttpClient::RefusedUrl(c.url);
  }
  // A refused request is never sent; its completion comes in a later frame with the reason.
  auto r = Run(HttpRequest::Post("http://backend.example.com/api/player/save", "record"));
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("plain http is refused"), std::string::npos) << r.error;
  EXPECT_EQ(HttpClient::Of(*world_).pending(), 0u);
}

// The headers callback sees the status and headers before any body byte and may stop the
// transfer there; a stall limit ends a transfer that goes silent even without a whole limit.
TEST_F(HttpClientTest, HeadersComeFirstAndAStallEndsTheTransfer) {
  server_.SetContent("/file", std::string(50000, 'x'));
  bool bodyBeforeHeaders = false, headersSeen = false;
  long seenStatus = 0;
  std::string seenLength;
  auto rq = HttpRequest::Get(server_.baseUrl() + "file");
  // From byte 100 to the end of 50000 leaves 49900 bytes, the number expected in Content-Length
  // and in the streamed count.
  rq.range = std::make_pair<std::int64_t, std::int64_t>(100, -1);
  rq.onHeaders = [&](long status, const std::vector<std::pair<std::string, std::string>>& headers) {
    headersSeen = true;
    seenStatus = status;
    for (const auto& [k, v] : headers)
      if (k == "Content-Length") seenLength = v;
    return true;
  };
  std::size_t streamed = 0;
  rq.onData = [&](const char*, std::size_t n) {
    if (!headersSeen) bodyBeforeHeaders = true;
    streamed += n;
    return true;
  };
  auto r = Run(rq);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(headersSeen);
  EXPECT_FALSE(bodyBeforeHeaders);
  EXPECT_EQ(seenStatus, 206);
  EXPECT_EQ(seenLength, "49900");
  EXPECT_EQ(streamed, 49900u);

  auto refuse = HttpRequest::Get(server_.baseUrl() + "file");
  std::size_t refusedBytes = 0;
  // Returning false here ends the transfer before the body, so onData must not see a single byte
  // and the result counts as aborted.
  refuse.onHeaders = [](long, const auto&) { return false; };
  refuse.onData = [&](const char*, std::size_t n) {
    refusedBytes += n;
    return true;
  };
  auto stopped = Run(refuse);
  EXPECT_TRUE(stopped.aborted);
  EXPECT_EQ(refusedBytes, 0u);

  // Half the body, then silence: the stall limit (1 s) ends it, the whole limit is off.
  server_.SetReply("/silent", ScriptedReply{200, std::string(1000, 'y'), "application/octet-stream", false, 5000, true});
  auto silent = HttpRequest::Get(server_.baseUrl() + "silent");
  silent.timeout = std::chrono::milliseconds(0);
  silent.stallTimeout = std::chrono::seconds(1);
  auto stalled = Run(silent);
  EXPECT_FALSE(stalled.ok());
  EXPECT_TRUE(stalled.timedOut) << stalled.error;
  server_.Release();
}
