/*
 * Exercises a local content server through the engine's HTTP client: ranges, injected faults, odd
 * paths, fault scripts and HTTPS. The fixture writes a 100000-byte file and a manifest, starts a
 * server on that folder, and fetches by stepping the world until the response callback has run.
 * Faults are set per path before a request, so a test that uses a path again has to replace or
 * clear the earlier one. The HTTPS test makes its own CA and server certificate and runs a second
 * server over the same folder.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "engine/sdk/LocalContentServer.h"
#include "support/HeadlessWorld.h"

namespace {

using eng::ContentFault;
using eng::HttpRequest;
using eng::HttpResponse;

class LocalContentServerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    folder = profile() / "served";
    std::filesystem::create_directories(folder / "sub");
    // The pattern shifts by one in each block of 256 bytes: byte 0 is 0, while byte 256 is 1792 +
    // 1 cut to eight bits, which is 1. A slice taken one block off therefore does not match.
    for (int i = 0; i < 100000; ++i) bundle.push_back(static_cast<char>(i * 7 + i / 256));
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the server starts.
    std::ofstream(folder / "b.bin", std::ios::binary) << bundle;
    std::ofstream(folder / "manifest.json") << R"({"Version":"1.0","Files":[]})";
    eng::LocalContentServer::Options o;
    o.folder = folder;
    server = std::make_unique<eng::LocalContentServer>(o);
    ASSERT_TRUE(server->running()) << server->error();
  }
  // Sends one request and steps frames until the callback has filled out. A negative from sends no
  // range; otherwise the -1 as second bound leaves the range open, so 1000 goes out as
  // "bytes=1000-". If no response comes, the check fails and a default response is returned.
  HttpResponse Get(const std::string& path, std::int64_t from = -1, int timeoutMs = 10000) {
    HttpRequest r = HttpRequest::Get(server->baseUrl() + path);
    if (from >= 0) r.range = std::make_pair(from, std::int64_t{-1});
    r.timeout = std::chrono::milliseconds(timeoutMs);
    std::optional<HttpResponse> out;
    eng::HttpClient::Of(*world_).Send(r, [&out](HttpResponse resp) { out = std::move(resp); });
    // Twenty seconds is longer than the default request timeout of ten, so a request that times
    // out can still report that as a response before the loop gives up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!out && std::chrono::steady_clock::now() < until) Step();
    EXPECT_TRUE(out);
    return out.value_or(HttpResponse{});
  }

  std::filesystem::path folder;
  std::string bundle;
  std::unique_ptr<eng::LocalContentServer> server;
};

TEST_F(LocalContentServerTest, RangesAndFaults) {
  struct Case {
    const char* what;
    std::optional<ContentFault> fault;
    std::int64_t from;
    long status;
    bool ok;
    std::string body;  // expected body when ok
    std::string contentRange;
  };
  ContentFault ignore;
  ignore.ignoreRange = true;
  // Announces 50 of the 100000 bytes. The client takes the body as complete at 50, so this row
  // counts as ok.
  ContentFault shorter;
  shorter.contentLength = 50;
  // Here the body falls short of the length the client expects, so the transfer fails although the
  // status is 200.
  ContentFault shortBody;
  shortBody.shortBody = 10;
  // Promises ten bytes more than the file holds, so the body can never be completed.
  ContentFault longer;
  longer.contentLength = 100010;
  // The row that uses this asks for the last 10000 bytes, which take about 25 ms at this rate, far
  // below the request timeout.
  ContentFault drip;
  drip.dripBytesPerSecond = 400000;
  ContentFault unavailable;
  unavailable.status = 503;
  // Offsets count from zero and the end of a range is inclusive: 99999 yields one byte, while
  // 100000 is one past the end and gets 416 with just the total size in Content-Range.
  const std::vector<Case> cases = {
      {"whole", std::nullopt, -1, 200, true, bundle, ""},
      {"from 1000", std::nullopt, 1000, 206, true, bundle.substr(1000), "bytes 1000-99999/100000"},
      {"last byte", std::nullopt, 99999, 206, true, bundle.substr(99999), "bytes 99999-99999/100000"},
      {"past the end", std::nullopt, 100000, 416, false, "", "bytes */100000"},
      {"range ignored", ignore, 1000, 200, true, bundle, ""},
      {"shorter length announced", shorter, -1, 200, true, bundle.substr(0, 50), ""},
      {"short body", shortBody, -1, 200, false, "", ""},
      {"longer length announced", longer, -1, 200, false, "", ""},
      {"drip", drip, 90000, 206, true, bundle.substr(90000), "bytes 90000-99999/100000"},
      {"status", unavailable, -1, 503, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a fault from an earlier row could still apply to a row that sets none.
    server->ClearFaults();
    if (c.fault) server->SetFault("/b.bin", *c.fault);
    HttpResponse r = Get("b.bin", c.from);
    EXPECT_EQ(r.status, c.status) << r.error;
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    if (c.ok) {
      // Compares inside EXPECT_TRUE so that a mismatch prints the size instead of up to 100000
      // binary bytes.
      EXPECT_TRUE(r.body == c.body) << r.body.size() << " bytes";
    }
    EXPECT_EQ(r.Header("Content-Range"), c.contentRange);
  }
  auto requests = server->requests();
  // One request per row, so the client did not retry the failed ones on its own.
  ASSERT_EQ(requests.size(), cases.size());
  EXPECT_EQ(requests[1].range, "bytes=1000-");
  EXPECT_EQ(requests[0].range, "");
}

TEST_F(LocalContentServerTest, CutOnceThenResumeGivesTheWholeFile) {
  ContentFault cut;
  cut.cutAt = 40000;
  // The first request uses up the fault. The second starts at the cut and is served to the end, so
  // 40000 and 60000 bytes make the whole file.
  cut.times = 1;
  server->SetFault("/b.bin", cut);
  HttpResponse first = Get("b.bin");
  EXPECT_FALSE(first.ok());
  HttpResponse rest = Get("b.bin", 40000);
  ASSERT_EQ(rest.status, 206) << rest.error;
  EXPECT_TRUE(bundle.substr(0, 40000) + rest.body == bundle);

  // A cut that hits every request still lets a resume at or past it through.
  cut.times = -1;
  server->SetFault("/b.bin", cut);
  EXPECT_FALSE(Get("b.bin").ok());
  // Starting at 39999 still crosses the cut, while 40000 does not. The cut is thus an offset in
  // the file, not a count of bytes sent per response.
  EXPECT_FALSE(Get("b.bin", 39999).ok());
  HttpResponse past = Get("b.bin", 40000);
  ASSERT_EQ(past.status, 206) << past.error;
  EXPECT_TRUE(bundle.substr(0, 40000) + past.body == bundle);
}

TEST_F(LocalContentServerTest, CorruptionJsonFaultsAndPaths) {
  ContentFault corrupt;
  corrupt.corrupt = true;
  server->SetFault("/b.bin", corrupt);
  HttpResponse r = Get("b.bin", 10);
  ASSERT_TRUE(r.ok());
  // The damage is in the first byte of the response, not of the file: with a range from 10,
  // body[0] differs from bundle[10] and the rest matches from 11 on.
  EXPECT_NE(r.body[0], bundle[10]);
  EXPECT_TRUE(r.body.substr(1) == bundle.substr(11));

  ContentFault downgrade;
  downgrade.downgradeVersion = "0.9";
  server->SetFault("/manifest.json", downgrade);
  EXPECT_EQ(nlohmann::json::parse(Get("manifest.json").body)["Version"], "0.9");
  ContentFault broken;
  broken.invalidJson = true;
  server->SetFault("/manifest.json", broken);
  // accept() reports whether the text parses, where parse() would throw on this body.
  EXPECT_FALSE(nlohmann::json::accept(Get("manifest.json").body));

  // A missing file, a directory, and two percent-encoded paths that lead out of the served folder
  // once decoded. All get the same 404.
  for (const char* path : {"missing.bin", "sub", "..%2f..%2fetc%2fpasswd", "%2fetc%2fpasswd"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Get(path).status, 404);
  }
}

TEST_F(LocalContentServerTest, StallHoldsUntilTheClientGivesUp) {
  ContentFault stall;
  stall.stall = true;
  server->SetFault("/b.bin", stall);
  // The stalled response does not finish by itself, so the 500 ms timeout is what ends this
  // request.
  HttpResponse r = Get("b.bin", -1, 500);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.timedOut) << r.error;
  server->ReleaseStalls();
}

// A key without a leading slash gains one: "b.json" is found as "/b.json". The script must be an
// object whose values are objects too, so an array, or a number in place of a fault, gives no
// result.
TEST(LocalContentServerFaults, ScriptParsing) {
  std::string error;
  auto faults = eng::LocalContentServer::ParseFaults(
      R"({"/a.bin": {"cutAt": 100, "times": 1}, "b.json": {"invalidJson": true, "status": 500}})", &error);
  ASSERT_TRUE(faults) << error;
  EXPECT_EQ(faults->at("/a.bin").cutAt, 100);
  EXPECT_EQ(faults->at("/a.bin").times, 1);
  EXPECT_TRUE(faults->at("/b.json").invalidJson);
  EXPECT_EQ(faults->at("/b.json").status, 500);
  EXPECT_FALSE(eng::LocalContentServer::ParseFaults("[1]", &error));
  EXPECT_FALSE(eng::LocalContentServer::ParseFaults(R"({"/x": 3})", &error));
}

}  // namespace

namespace {

// A test CA and a server certificate for 127.0.0.1 signed by it, as PEM files in `dir`.
struct TestCertificates {
  std::filesystem::path ca, cert, key;
};

// Makes a P-256 key pair that the caller must free. The curve has to be set between keygen_init
// and keygen, because EC key generation needs its parameters.
EVP_PKEY* NewKey() {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr);
  EVP_PKEY* key = nullptr;
  EVP_PKEY_keygen_init(ctx);
  EVP_PKEY_CTX_set_ec_paramgen_curve_nid(ctx, NID_X9_62_prime256v1);
  EVP_PKEY_keygen(ctx, &key);
  EVP_PKEY_CTX_free(ctx);
  return key;
}

// Builds and signs one certificate, which the caller must free. With no issuer and no issuer key
// it names itself as issuer and signs with its own key, which is how the CA is made.
X509* NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa) {
  X509* cert = X509_new();
  // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  // Both certificates have the same issuer, so their serial numbers must differ.
  ASN1_INTEGER_set(X509_get_serialNumber(cert), isCa ? 1 : 2);
  // Valid from an hour ago until a day ahead, so a clock running slightly behind does not find it
  // not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600 * 24);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509V3_CTX v3;
  // The context starts uninitialised; both calls must fill it before the first extension is built
  // from it.
  X509V3_set_ctx_nodb(&v3);
  X509V3_set_ctx(&v3, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  // X509_add_ext stores a copy, so the extension made here is freed here. The -1 appends it at the
  // end.
  auto add = [&](int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  };
  if (isCa) {
    add(NID_basic_constraints, "critical,CA:TRUE");
    add(NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    add(NID_basic_constraints, "critical,CA:FALSE");
    // A numeric host is matched against the IP entries of this extension, so the address has to be
    // here as well as in the common name.
    add(NID_subject_alt_name, "IP:127.0.0.1");
    add(NID_ext_key_usage, "serverAuth");
  }
  // Signing comes last because the signature covers the fields and extensions set above.
  X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
  return cert;
}

// Writes the CA certificate, the server certificate and the server key. The CA key signs both
// certificates and is then freed without being written.
TestCertificates MakeCertificates(const std::filesystem::path& dir) {
  TestCertificates out{dir / "ca.pem", dir / "server.pem", dir / "server.key"};
  EVP_PKEY* caKey = NewKey();
  X509* ca = NewCertificate(caKey, "Dovaleth test CA", nullptr, nullptr, true);
  EVP_PKEY* serverKey = NewKey();
  X509* server = NewCertificate(serverKey, "127.0.0.1", ca, caKey, false);
  auto write = [](const std::filesystem::path& file, auto writer) {
    FILE* f = std::fopen(file.c_str(), "w");
    writer(f);
    std::fclose(f);
  };
  write(out.ca, [&](FILE* f) { PEM_write_X509(f, ca); });
  write(out.cert, [&](FILE* f) { PEM_write_X509(f, server); });
  // No cipher and no passphrase are given, so the key is written unencrypted and loads without a
  // password.
  write(out.key, [&](FILE* f) { PEM_write_PrivateKey(f, serverKey, nullptr, nullptr, 0, nullptr, nullptr); });
  X509_free(server);
  X509_free(ca);
  EVP_PKEY_free(serverKey);
  EVP_PKEY_free(caKey);
  return out;
}

}  // namespace

// Over HTTPS the content server is trusted through the test CA only: ranges work as over
// HTTP, and without the CA the handshake fails (verification stays on).
TEST_F(LocalContentServerTest, HttpsWithATestCa) {
  const TestCertificates certs = MakeCertificates(profile());
  eng::LocalContentServer::Options o;
  o.folder = folder;
  o.certFile = certs.cert.string();
  o.keyFile = certs.key.string();
  eng::LocalContentServer secure(o);
  ASSERT_TRUE(secure.running()) << secure.error();
  const std::string url = "https://127.0.0.1:" + std::to_string(secure.port()) + "/b.bin";
  // Repeats what Get() does for the HTTPS server, with the CA file as the one thing that differs
  // between the two calls.
  auto fetch = [&](std::string caFile) {
    HttpRequest r = HttpRequest::Get(url);
    r.range = std::make_pair(std::int64_t{1000}, std::int64_t{-1});
    r.caInfoFile = std::move(caFile);
    std::optional<HttpResponse> out;
    eng::HttpClient::Of(*world_).Send(r, [&out](HttpResponse resp) { out = std::move(resp); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!out && std::chrono::steady_clock::now() < until) Step();
    return out.value_or(HttpResponse{});
  };
  HttpResponse trusted = fetch(certs.ca.string());
  ASSERT_EQ(trusted.status, 206) << trusted.error;
  EXPECT_TRUE(trusted.body == bundle.substr(1000));
  HttpResponse untrusted = fetch("");
  EXPECT_FALSE(untrusted.ok());
  // A failed handshake ends before any HTTP answer, so there is no status code to report.
  EXPECT_EQ(untrusted.status, 0);
}
