// A 256 MiB bundle from the local content server on loopback, fetched two ways in the same
// binary: a bare libcurl transfer to a file (an easy handle, 512 KiB receive buffer, fwrite
// into a 1 MiB stdio buffer: the setup a libcurl user would pick), and the game's resumable
// downloader (part file, task file, size and MD5 check, frames stepped meanwhile). Figures:
// throughput of each, and the main thread's time per frame during the downloader's run (mean
// and worst).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "content/download/DownloadManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/World.h"
#include "engine/net/Md5.h"
#include "engine/sdk/LocalContentServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// Times two ways of fetching one file from a server that is built on first use and kept until the
// process exits. Each benchmark reads a steady clock around its transfer and hands the seconds to
// SetIterationTime, so setup and cleanup stay out of the figure. The curl run blocks inside one
// call, while the downloader run steps a World in a loop until a completion or error event sets a
// flag. Both divide the same 256 MiB by their seconds, so the two rates compare directly.
constexpr std::size_t kBundleBytes = 256u << 20;

struct Served {
  // The process id in the name keeps two runs at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("dovaleth-bench-content-" + std::to_string(::getpid()));
  std::string md5;
  std::unique_ptr<eng::LocalContentServer> server;
  Served() {
    fs::create_directories(dir / "served");
    std::string bytes(kBundleBytes, '\0');
    // The cast keeps bits 13 to 20 of the product: byte 0 is 0, byte 1 is 324027 mod 256 = 187.
    // The content depends on the index alone, so it is the same in every run.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    md5 = eng::Md5::OfText(bytes);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the server starts.
    std::ofstream(dir / "served" / "big.bundle", std::ios::binary) << bytes;
    eng::LocalContentServer::Options o;
    o.folder = dir / "served";
    server = std::make_unique<eng::LocalContentServer>(o);
  }
  ~Served() {
    // The server goes first, while the folder it serves still exists. The error_code overload then
    // keeps a failed removal from throwing out of the destructor.
    server.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string url() const { return server->baseUrl() + "big.bundle"; }
};

Served& TheServer() {
  static Served s;
  return s;
}

void BM_BareCurlToFile(benchmark::State& state) {
  Served& s = TheServer();
  for (auto _ : state) {
    const fs::path out = s.dir / "curl.bin";
    FILE* f = std::fopen(out.c_str(), "wb");
    // The buffer has to be set before the first write to the stream.
    std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, s.url().c_str());
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 512L * 1024);
    // libcurl aborts the transfer unless the callback returns the byte count it was given, so the
    // item count from fwrite is multiplied by the item size. The plus sign turns the lambda into a
    // plain function pointer, which the variadic curl_easy_setopt needs.
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* d, size_t n, size_t m, void* file) { return std::fwrite(d, n, m, static_cast<FILE*>(file)) * n; });
    curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
    const auto start = Clock::now();
    const CURLcode code = curl_easy_perform(e);
    // First the stdio buffer goes to the kernel, then fdatasync sends it to the disk. Both fall
    // inside the timed span.
    std::fflush(f);
    ::fdatasync(::fileno(f));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::fclose(f);
    curl_easy_cleanup(e);
    if (code != CURLE_OK) state.SkipWithError(curl_easy_strerror(code));
    state.SetIterationTime(seconds);
    // Assigned anew in each iteration, so the report shows the last transfer and not a mean. At 2
    // s it reads 256 / 2 = 128.
    state.counters["MiB/s"] = static_cast<double>(kBundleBytes) / (1 << 20) / seconds;
    fs::remove(out);
  }
}

void BM_ResumableDownloader(benchmark::State& state) {
  Served& s = TheServer();
  for (auto _ : state) {
    const fs::path profile = s.dir / "profile";
    // Clears what the previous iteration stored, so each download starts from an empty profile.
    fs::remove_all(profile);
    eng::WorldConfig config;
    config.profile = profile;
    config.fixedStep = 1.f / 60.f;
    auto world = std::make_unique<eng::World>(config);
    // Two levels of names: the entry "Big", which is enqueued below, points to the bundle "big",
    // which holds the file name, size and MD5.
    const nlohmann::json catalog{{"bundles", {{"big", {{"file", "big.bundle"}, {"size", kBundleBytes}, {"md5", s.md5}}}}},
                                 {"entries", {{"Big", {{"bundle", "big"}}}}}};
    std::string error;
    world->Service<eng::ContentSystem>().SetCatalog(*eng::ContentCatalog::Parse(catalog.dump(), s.server->baseUrl(), &error));
    DownloadManager* manager = DownloadManager::Instance();
    bool done = false, failed = false;
    manager->OnTaskCompleted.Add([&done](std::string) { done = true; });
    manager->OnTaskError.Add([&failed](std::string, std::string) { failed = true; });
    const auto start = Clock::now();
    manager->EnqueueAddressable("Big");
    double frameTotal = 0, frameWorst = 0;
    long frames = 0;
    while (!done && !failed) {
      const auto f0 = Clock::now();
      world->Step();
      // Only Step counts as frame time. The sleep below is left out here but does count in the
      // seconds behind the throughput.
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
      frameTotal += ms;
      frameWorst = std::max(frameWorst, ms);
      ++frames;
      std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of a frame
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (failed) state.SkipWithError("the download failed");
    state.SetIterationTime(seconds);
    state.counters["MiB/s"] = static_cast<double>(kBundleBytes) / (1 << 20) / seconds;
    state.counters["frame_ms_mean"] = frames ? frameTotal / static_cast<double>(frames) : 0;
    state.counters["frame_ms_worst"] = frameWorst;
    state.counters["frames"] = static_cast<double>(frames);
    world.reset();
  }
}

}  // namespace

BENCHMARK(BM_BareCurlToFile)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumableDownloader)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
