// Text measuring: our layout (width and lines of each string) against SDL_ttf's TTF_SizeUTF8
// on the same 10,000 mixed strings in the same font (DejaVu Sans) and size, caches warm. The
// ratio uses the median of each side's runs; every run's figure is printed by the reporter.
// Our time for the same strings carrying rich-text tags is printed too.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextLayout.h"

namespace {

constexpr int kStrings = 10000;
constexpr int kPointSize = 32;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Words of the game's screens: labels, numbers, prices, a few accented and non-Latin words.
const char* const kWords[] = {"Level", "Upgrade", "Fire", "Rate", "Gold", "Hero", "Victory!", "Claim", "x2",
                              "12,345", "Lv.7", "Free", "Watch", "ad", "Remaining:", "3h", "12m", "Boss",
                              "Chapter", "Café", "Müller", "Español", "Größe", "Уровень", "Νίκη", "999+",
                              "$4.99", "Energy", "Shop", "Daily", "Reward", "Pass", "Try", "again", "(AVATAR)",
                              "Tomorrow", "Weekend", "Sale", "50%", "OFF", "—", "Wave", "10/10"};
// Tagged forms the game writes into its prices and counters.
const char* const kTagged[] = {"<b>Lv.7</b>", "<color=#FFD700>12,345</color>", "<size=70%><s>$9.99</s></size>",
                               "<sprite name=\"gem\"> 500", "<sprite name=ads> 1/3", "<i>Boss</i>", "<u>Pass</u>"};

struct Corpus {
  std::vector<std::string> plain, tagged;
};

const Corpus& Strings() {
  static const Corpus corpus = [] {
    Corpus c;
    std::uint32_t seed = 12345;
    auto next = [&] {
      seed = seed * 1664525u + 1013904223u;
      return seed >> 8;
    };
    const std::size_t words = std::size(kWords), tags = std::size(kTagged);
    for (int i = 0; i < kStrings; ++i) {
      std::string s, t;
      const int n = 1 + static_cast<int>(next() % 8);
      for (int w = 0; w < n; ++w) {
        const char* word = kWords[next() % words];
        if (w) s += ' ', t += ' ';
        s += word;
        // About one word in four of the tagged copy carries a tag.
        if (next() % 4 == 0) t += kTagged[next() % tags];
        else t += word;
      }
      c.plain.push_back(std::move(s));
      c.tagged.push_back(std::move(t));
    }
    return c;
  }();
  return corpus;
}

eng::TextSettings Settings() {
  eng::TextSettings s;
  s.font = eng::FontLibrary::Instance().Default();
  s.fontSize = kPointSize;
  s.enableWordWrapping = false;  // one line per string, as TTF_SizeUTF8 measures
  s.enableKerning = true;
  return s;
}

void Ours(benchmark::State& state, const std::vector<std::string>& strings) {
  eng::TextLayout layout;
  const eng::TextSettings settings = Settings();
  double sum = 0;
  for (const auto& s : strings) sum += layout.Measure(s, settings, 1e30f).width;  // warm the caches
  for (auto _ : state) {
    float width = 0.f;
    int lines = 0;
    for (const auto& s : strings) {
      const eng::TextMetrics m = layout.Measure(s, settings, 1e30f);
      width += m.width;
      lines += m.lineCount;
    }
    benchmark::DoNotOptimize(width);
    benchmark::DoNotOptimize(lines);
  }
  state.counters["ns_per_string"] =
      benchmark::Counter(static_cast<double>(strings.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(sum);
}

void BM_OurLayoutPlain(benchmark::State& state) { Ours(state, Strings().plain); }
void BM_OurLayoutRichTags(benchmark::State& state) { Ours(state, Strings().tagged); }

void SdlTtf(benchmark::State& state, int hinting) {
  TTF_Font* font = TTF_OpenFont(kFontFile, kPointSize);
  if (!font) {
    state.SkipWithError(TTF_GetError());
    return;
  }
  TTF_SetFontKerning(font, 1);
  TTF_SetFontHinting(font, hinting);
  const auto& strings = Strings().plain;
  int w = 0, h = 0;
  for (const auto& s : strings) TTF_SizeUTF8(font, s.c_str(), &w, &h);  // warm its glyph cache
  for (auto _ : state) {
    long width = 0;
    for (const auto& s : strings) {
      TTF_SizeUTF8(font, s.c_str(), &w, &h);
      width += w;
    }
    benchmark::DoNotOptimize(width);
  }
  state.counters["ns_per_string"] =
      benchmark::Counter(static_cast<double>(strings.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  TTF_CloseFont(font);
}
void BM_SdlTtfSizeUTF8(benchmark::State& state) { SdlTtf(state, TTF_HINTING_NORMAL); }
void BM_SdlTtfSizeUTF8NoHinting(benchmark::State& state) { SdlTtf(state, TTF_HINTING_NONE); }

// Collects every run's time per pass over the 10,000 strings (microseconds).
class AllRunsReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      micros_[r.run_name.function_name].push_back(r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6);
    }
  }
  double Median(const std::string& name) const {
    auto it = micros_.find(name);
    if (it == micros_.end() || it->second.empty()) return 0.0;
    auto v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::string All(const std::string& name) const {
    std::string out;
    auto it = micros_.find(name);
    if (it == micros_.end()) return out;
    for (double us : it->second) out += std::to_string(static_cast<long>(std::lround(us))) + " ";
    return out;
  }

 private:
  std::map<std::string, std::vector<double>> micros_;
};

// How far our widths are from SDL_ttf's (hinted, whole-pixel advances against our exact ones).
void PrintWidthAgreement() {
  TTF_Font* font = TTF_OpenFont(kFontFile, kPointSize);
  if (!font) return;
  TTF_SetFontKerning(font, 1);
  eng::TextLayout layout;
  const eng::TextSettings settings = Settings();
  double sumRel = 0, maxRel = 0;
  int n = 0, sameLines = 0;
  for (const auto& s : Strings().plain) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    const eng::TextMetrics m = layout.Measure(s, settings, 1e30f);
    if (w > 0) {
      const double rel = std::abs(m.width - w) / w;
      sumRel += rel;
      maxRel = std::max(maxRel, rel);
      ++n;
    }
    sameLines += m.lineCount == 1;
  }
  std::printf("widths against SDL_ttf (hinted): mean difference %.2f%%, largest %.2f%%; one line each: %d of %d\n",
              n ? 100.0 * sumRel / n : 0.0, 100.0 * maxRel, sameLines, kStrings);
  TTF_CloseFont(font);
}

}  // namespace

constexpr int kRuns = 7;
BENCHMARK(BM_OurLayoutPlain)->Unit(benchmark::kMicrosecond)->Repetitions(kRuns);
BENCHMARK(BM_OurLayoutRichTags)->Unit(benchmark::kMicrosecond)->Repetitions(kRuns);
BENCHMARK(BM_SdlTtfSizeUTF8)->Unit(benchmark::kMicrosecond)->Repetitions(kRuns);
BENCHMARK(BM_SdlTtfSizeUTF8NoHinting)->Unit(benchmark::kMicrosecond)->Repetitions(kRuns);

int main(int argc, char** argv) {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "TTF_Init failed: %s\n", TTF_GetError());
    return 1;
  }
  // Runs of all benchmarks in random order, so a busy spell of the shared machine does not
  // fall on one side of the ratio only (a flag on the command line still wins).
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  AllRunsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.Median("BM_OurLayoutPlain"), tagged = reporter.Median("BM_OurLayoutRichTags");
  const double sdl = reporter.Median("BM_SdlTtfSizeUTF8"), sdlNoHint = reporter.Median("BM_SdlTtfSizeUTF8NoHinting");
  const double peer = (sdl > 0 && sdlNoHint > 0) ? std::min(sdl, sdlNoHint) : std::max(sdl, sdlNoHint);
  std::printf("\n%d strings, DejaVu Sans %d px, one line each, kerning on; median of %d runs (all runs, us):\n", kStrings,
              kPointSize, kRuns);
  std::printf("  our layout, plain:          %8.0f us  (%.0f ns per string)  runs: %s\n", ours, ours * 1e3 / kStrings,
              reporter.All("BM_OurLayoutPlain").c_str());
  std::printf("  our layout, rich-text tags: %8.0f us  (%.0f ns per string)  runs: %s\n", tagged, tagged * 1e3 / kStrings,
              reporter.All("BM_OurLayoutRichTags").c_str());
  std::printf("  SDL_ttf TTF_SizeUTF8:       %8.0f us  (%.0f ns per string)  runs: %s\n", sdl, sdl * 1e3 / kStrings,
              reporter.All("BM_SdlTtfSizeUTF8").c_str());
  std::printf("  SDL_ttf, hinting off:       %8.0f us  (%.0f ns per string)  runs: %s\n", sdlNoHint,
              sdlNoHint * 1e3 / kStrings, reporter.All("BM_SdlTtfSizeUTF8NoHinting").c_str());
  if (ours > 0 && peer > 0)
    std::printf("ratio (SDL_ttf's faster setup / ours, plain): %.2fx (goal 1.5x); against default hinting %.2fx\n", peer / ours,
                sdl / ours);
  PrintWidthAgreement();
  benchmark::Shutdown();
  TTF_Quit();
}
