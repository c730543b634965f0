// Rendering costs at the phone profile's 1080 x 1920.
//   BM_DenseFrame/null, /offscreen: a dense frame (2,000 meshes, 300 crowd units, 200
//     looping particle systems, a 200-element UI with text, ten counters changing a frame).
//     "CPU" is the main thread's time (llvmpipe rasterises on its own threads); the offscreen
//     run waits for the frame each iteration, so "Time" includes the rasteriser; the
//     main_ms_submit counter is the main thread's time for the frame without that wait.
//   BM_Texts500/*: 500 texts changing every frame. Ours lays them out on the glyph atlas and
//     draws them through the UI batches: on the null backend (nothing uploaded) and on the
//     offscreen GL backend (its uploads and the frame drawn). SDL_ttf renders each string in
//     each of its modes (Solid, Shaded, Blended): into a surface only (nothing uploaded), and
//     into a streaming texture kept per text (SDL_UpdateTexture on its GL renderer, the 500
//     textures drawn and the frame waited for). Like is compared with like, against the best
//     of the peer's modes.
//   BM_Screenshot, BM_ReadPixels: one 1080 x 1920 screenshot to PNG, and the read-back alone.
// Every run's figure is printed; the summary gives medians and the ratio.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvasSystem.h"
#include "gameplay/looks/LookKit.h"

using namespace eng;

namespace {

constexpr int kMeshes = 2000, kUnits = 300, kParticleSystems = 200, kUiImages = 150, kUiTexts = 50, kChanging = 10;
constexpr int kTexts = 500;
constexpr float kTextSize = 32.f;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::unique_ptr<World> MakeWorld() {
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-render";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  return std::make_unique<World>(cfg);
}

// Strings that change every frame, the same on both sides of the text ratio.
const std::vector<std::string>& Pool() {
  static const std::vector<std::string> pool = [] {
    const char* labels[] = {"Gold", "Damage", "Lv.", "Wave", "Score", "Gems", "x", "Time"};
    std::vector<std::string> p;
    std::uint32_t seed = 99;
    for (int i = 0; i < kTexts * 8; ++i) {
      seed = seed * 1664525u + 1013904223u;
      p.push_back(std::string(labels[i % 8]) + " " + std::to_string((seed >> 8) % 1000000));
    }
    return p;
  }();
  return pool;
}

// The offscreen GL backend for the current World; the benchmark is skipped without a context.
bool UseOffscreen(benchmark::State& state) {
  std::string why;
  if (RenderSystem::Current().UseGl(RenderBackendKind::Offscreen, &why)) return true;
  state.SkipWithError(("no GL context: " + why).c_str());
  return false;
}

Canvas* OverlayCanvas() {
  GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
  Canvas* c = go->AddComponent<Canvas>();
  go->AddComponent<CanvasScaler>();
  return c;
}

RectTransform* UiNode(const std::string& name, Canvas* parent, Vector2 at, Vector2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent->transform());
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

struct DenseScene {
  std::vector<Text*> counters;
};

DenseScene BuildDense() {
  DenseScene scene;
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 55.f;
  cam->farClipPlane = 400.f;
  camGo->transform()->SetPosition({0.f, 14.f, -14.f});
  camGo->transform()->LookAt(Vector3(0.f, 0.f, 14.f));
  LookKit::Road(14.f, 350.f)->transform()->SetPosition({0, 0, -10});

  // Road items: boxes and cylinders in six shared colours, 20 across, along 170 units.
  const Color palette[] = {Color(0.9f, 0.3f, 0.2f), Color(0.2f, 0.6f, 0.9f), Color(0.9f, 0.8f, 0.2f),
                           Color(0.4f, 0.8f, 0.4f), Color(0.7f, 0.4f, 0.9f), Color(0.6f, 0.6f, 0.6f)};
  auto box = Primitives::Box({0.4f, 0.4f, 0.4f});
  auto cylinder = Primitives::Cylinder(0.2f, 0.5f, 12);
  for (int i = 0; i < kMeshes; ++i) {
    GameObject* item = GameObject::Create("Item");
    item->transform()->SetPosition({-6.f + static_cast<float>(i % 20) * 0.63f, 0.f, 5.f + static_cast<float>(i / 20) * 1.7f});
    LookKit::Part(item, "Shape", i % 2 ? box : cylinder, LookKit::Solid(palette[i % 6]), {0, 0.25f, 0});
  }
  for (int i = 0; i < kUnits; ++i) {
    GameObject* unit = LookKit::CrowdUnit(i % 50 == 0 ? Color(0.9f, 0.7f, 0.1f) : Color(0.2f, 0.5f, 1.f), i % 50 == 0);
    unit->transform()->SetPosition({-5.f + static_cast<float>(i % 15) * 0.7f, 0.f, static_cast<float>(i / 15) * 0.8f});
  }
  for (int i = 0; i < kParticleSystems; ++i) {
    GameObject* fx = LookKit::HitBurst();
    fx->transform()->SetPosition({-6.f + static_cast<float>(i % 10) * 1.3f, 1.f, 2.f + static_cast<float>(i / 10) * 3.f});
  }

  // The HUD: a grid of icons and panels, and labels of which ten change each frame.
  Canvas* canvas = OverlayCanvas();
  for (int i = 0; i < kUiImages; ++i) {
    RectTransform* rt = UiNode("Icon", canvas, {-480.f + static_cast<float>(i % 15) * 68.f, 900.f - static_cast<float>(i / 15) * 68.f}, {60, 60});
    rt->gameObject()->AddComponent<Image>()->SetColor(palette[i % 6]);
  }
  for (int i = 0; i < kUiTexts; ++i) {
    RectTransform* rt = UiNode("Label", canvas, {-400.f + static_cast<float>(i % 5) * 200.f, -300.f - static_cast<float>(i / 5) * 60.f}, {190, 50});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(kTextSize);
    t->SetText(Pool()[static_cast<std::size_t>(i)]);
    if (i < kChanging) scene.counters.push_back(t);
  }
  return scene;
}

void ReportScene(benchmark::State& state) {
  RenderSystem& rs = RenderSystem::Current();
  state.counters["draw_items"] = rs.stats().drawCalls;
  // What the backend issued (instancing merges items; the null backend issues none).
  state.counters["gl_draw_calls"] = rs.backend().lastDrawCalls();
  state.counters["ui_batches"] = static_cast<double>(rs.ui().batches().size());
  state.counters["ui_quads"] = rs.ui().quadCount();
  state.counters["triangles"] = rs.stats().triangles;
  state.counters["culled"] = rs.stats().culled;
  if (auto* reg = World::Current().FindService<RenderRegistry>())
    state.counters["renderers"] = static_cast<double>(reg->renderers().size());
}

void DenseFrame(benchmark::State& state, bool gl) {
  auto world = MakeWorld();
  auto& rs = RenderSystem::Current();
  if (gl && !UseOffscreen(state)) return;
  // The null backend's figure is the main thread's side of a drawn frame: its passes gathered.
  rs.SetGatherWithoutDrawing(true);
  DenseScene scene = BuildDense();
  for (int i = 0; i < 5; ++i) world->Step();
  rs.backend().Finish();
  std::size_t next = 0;
  double submitMs = 0;
  for (auto _ : state) {
    const double t0 = ThreadMs();
    for (Text* t : scene.counters) t->SetText(Pool()[next++ % Pool().size()]);
    world->Step();
    submitMs += ThreadMs() - t0;
    rs.backend().Finish();
  }
  ReportScene(state);
  state.counters["main_ms_submit"] = benchmark::Counter(submitMs, benchmark::Counter::kAvgIterations);
}
void BM_DenseFrame_null(benchmark::State& state) { DenseFrame(state, false); }
void BM_DenseFrame_offscreen(benchmark::State& state) { DenseFrame(state, true); }

void OurTexts(benchmark::State& state, bool gl) {
  auto world = MakeWorld();
  auto& rs = RenderSystem::Current();
  if (gl && !UseOffscreen(state)) return;
  Canvas* canvas = OverlayCanvas();
  std::vector<Text*> texts;
  for (int i = 0; i < kTexts; ++i) {
    RectTransform* rt = UiNode("T", canvas, {-450.f + static_cast<float>(i % 5) * 220.f, 930.f - static_cast<float>(i / 5) * 19.f}, {210, 40});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(kTextSize);
    texts.push_back(t);
  }
  std::size_t next = 0;
  // Warm: every string of the pool laid out once, so the atlas holds its glyphs.
  for (std::size_t k = 0; k < Pool().size() / kTexts; ++k) {
    for (Text* t : texts) t->SetText(Pool()[next++ % Pool().size()]);
    world->Step();
  }
  rs.backend().Finish();
  for (auto _ : state) {
    for (Text* t : texts) t->SetText(Pool()[next++ % Pool().size()]);
    world->Step();
    rs.backend().Finish();
  }
  state.counters["ui_batches"] = static_cast<double>(rs.ui().batches().size());
  state.counters["ui_quads"] = rs.ui().quadCount();
}
void BM_Texts500_ours_null(benchmark::State& state) { OurTexts(state, false); }

// The offscreen frame with nothing on it: the target's clear and the wait, Mesa's fixed cost
// that any frame pays whatever it draws.
void BM_EmptyFrame_offscreen(benchmark::State& state) {
  auto world = MakeWorld();
  auto& rs = RenderSystem::Current();
  if (!UseOffscreen(state)) return;
  OverlayCanvas();
  for (int i = 0; i < 3; ++i) world->Step();
  rs.backend().Finish();
  for (auto _ : state) {
    world->Step();
    rs.backend().Finish();
  }
}
void BM_Texts500_ours_offscreen(benchmark::State& state) { OurTexts(state, true); }

enum class TtfMode { Solid, Shaded, Blended };
constexpr TtfMode kTtfModes[] = {TtfMode::Solid, TtfMode::Shaded, TtfMode::Blended};

SDL_Surface* RenderTtf(TTF_Font* font, TtfMode mode, const char* text) {
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color black{0, 0, 0, 255};
  switch (mode) {
    case TtfMode::Solid: return TTF_RenderUTF8_Solid(font, text, white);
    case TtfMode::Shaded: return TTF_RenderUTF8_Shaded(font, text, white, black);
    case TtfMode::Blended: return TTF_RenderUTF8_Blended(font, text, white);
  }
  return nullptr;
}

// SDL_ttf with its font opened once and its glyph cache warm. With `upload`, each text keeps
// one streaming texture on SDL's GL renderer (sized for the longest string) that every frame
// updates in place; Solid and Shaded surfaces are palette images, so they are first blitted
// into a kept 32-bit surface, as SDL_UpdateTexture wants the texture's format.
void SdlTexts(benchmark::State& state, TtfMode mode, bool upload) {
  TTF_Font* font = TTF_OpenFont(kFontFile, static_cast<int>(kTextSize));
  if (!font) {
    state.SkipWithError(TTF_GetError());
    return;
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;
  SDL_Surface* staging = nullptr;
  int maxW = 1, maxH = 1;
  for (const std::string& t : Pool()) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, t.c_str(), &w, &h);
    maxW = std::max(maxW, w);
    maxH = std::max(maxH, h);
  }
  auto cleanup = [&] {
    for (SDL_Texture* t : textures)
      if (t) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (staging) SDL_FreeSurface(staging);
    TTF_CloseFont(font);
  };
  if (upload) {
    if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      window = SDL_CreateWindow("peer", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
      state.SkipWithError((std::string("no SDL renderer: ") + SDL_GetError()).c_str());
      cleanup();
      return;
    }
    for (int i = 0; i < kTexts; ++i) {
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, maxW, maxH);
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      textures.push_back(t);
    }
    staging = SDL_CreateRGBSurfaceWithFormat(0, maxW, maxH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
  }
  std::size_t next = 0;
  std::vector<SDL_Rect> sizes(kTexts);
  auto frame = [&] {
    for (int i = 0; i < kTexts; ++i) {
      SDL_Surface* s = RenderTtf(font, mode, Pool()[next++ % Pool().size()].c_str());
      if (!s) continue;
      if (upload) {
        SDL_Rect r{0, 0, std::min(s->w, maxW), std::min(s->h, maxH)};
        SDL_Texture* t = textures[static_cast<std::size_t>(i)];
        if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
          SDL_UpdateTexture(t, &r, s->pixels, s->pitch);
        } else {
          SDL_FillRect(staging, &r, 0);
          SDL_BlitSurface(s, &r, staging, nullptr);
          SDL_UpdateTexture(t, &r, staging->pixels, staging->pitch);
        }
        sizes[static_cast<std::size_t>(i)] = r;
      }
      benchmark::DoNotOptimize(s->pixels);
      SDL_FreeSurface(s);
    }
    if (upload) {
      SDL_RenderClear(renderer);
      for (int i = 0; i < kTexts; ++i) {
        const SDL_Rect& r = sizes[static_cast<std::size_t>(i)];
        SDL_Rect dst{(i % 5) * 216, (i / 5) * 19, r.w, r.h};
        SDL_RenderCopy(renderer, textures[static_cast<std::size_t>(i)], &r, &dst);
      }
      SDL_RenderPresent(renderer);
      // Waits for the frame, as ours does: a read of one pixel finishes the GL work.
      std::uint32_t pixel = 0;
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
  };
  for (std::size_t k = 0; k < Pool().size() / kTexts; ++k) frame();  // warm the glyph cache
  for (auto _ : state) frame();
  cleanup();
}

void Shot(benchmark::State& state, bool encode) {
  auto world = MakeWorld();
  auto& rs = RenderSystem::Current();
  if (!UseOffscreen(state)) return;
  std::string why;
  BuildDense();
  for (int i = 0; i < 3; ++i) world->Step();
  rs.backend().Finish();
  const auto path = std::filesystem::temp_directory_path() / "dovaleth-bench-shot.png";
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  for (auto _ : state) {
    if (encode) {
      if (!rs.SaveScreenshot(path, &why)) {
        state.SkipWithError(why.c_str());
        break;
      }
    } else {
      rs.backend().ReadPixels(rgba, w, h);
    }
  }
  std::error_code ec;
  state.counters["png_bytes"] = encode ? static_cast<double>(std::filesystem::file_size(path, ec)) : 0.0;
  std::filesystem::remove(path, ec);
}
void BM_Screenshot(benchmark::State& state) { Shot(state, true); }
void BM_ReadPixels(benchmark::State& state) { Shot(state, false); }

// Keeps every run's wall and CPU milliseconds for the summary.
class AllRunsReporter : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    std::vector<double> wall, cpu, submit;
    std::map<std::string, double> counters;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      Figures& f = runs_[r.run_name.function_name];
      const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
      f.wall.push_back(r.GetAdjustedRealTime() / unit * 1e3);
      f.cpu.push_back(r.GetAdjustedCPUTime() / unit * 1e3);
      for (const auto& [name, c] : r.counters) {
        if (name == "main_ms_submit") f.submit.push_back(c.value);
        else f.counters[name] = c.value;
      }
    }
  }
  static double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  static std::string All(const std::vector<double>& v) {
    std::string out;
    char buf[32];
    for (double x : v) {
      std::snprintf(buf, sizeof buf, "%.2f ", x);
      out += buf;
    }
    return out;
  }
  const Figures* Find(const std::string& name) const {
    auto it = runs_.find(name);
    return it == runs_.end() ? nullptr : &it->second;
  }
  void Print(const char* title, const std::string& name) const {
    const Figures* f = Find(name);
    if (!f) {
      std::printf("  %-34s no result (skipped or failed)\n", title);
      return;
    }
    std::printf("  %-34s wall %8.2f ms  main thread %8.2f ms", title, Median(f->wall), Median(f->cpu));
    if (!f->submit.empty()) std::printf("  main thread without the wait %6.2f ms", Median(f->submit));
    std::printf("\n      wall runs: %s\n      main-thread runs: %s\n", All(f->wall).c_str(), All(f->cpu).c_str());
    if (!f->submit.empty()) std::printf("      without-the-wait runs: %s\n", All(f->submit).c_str());
    if (!f->counters.empty()) {
      std::printf("     ");
      for (const auto& [k, v] : f->counters) std::printf(" %s=%.0f", k.c_str(), v);
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, Figures> runs_;
};

}  // namespace

constexpr int kRuns = 5;
BENCHMARK(BM_DenseFrame_null)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK(BM_DenseFrame_offscreen)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK(BM_Texts500_ours_null)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK(BM_Texts500_ours_offscreen)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK(BM_EmptyFrame_offscreen)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK_CAPTURE(SdlTexts, solid_surface, TtfMode::Solid, false)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK_CAPTURE(SdlTexts, shaded_surface, TtfMode::Shaded, false)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK_CAPTURE(SdlTexts, blended_surface, TtfMode::Blended, false)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK_CAPTURE(SdlTexts, solid_streaming, TtfMode::Solid, true)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK_CAPTURE(SdlTexts, shaded_streaming, TtfMode::Shaded, true)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK_CAPTURE(SdlTexts, blended_streaming, TtfMode::Blended, true)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);

int main(int argc, char** argv) {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "TTF_Init failed: %s\n", TTF_GetError());
    return 1;
  }
  // Runs in random order, so a busy spell of the shared machine does not fall on one side of
  // a ratio only (a flag on the command line still wins).
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  AllRunsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nMedians of %d runs at 1080 x 1920 (every run listed):\n", kRuns);
  std::printf("dense frame: %d meshes, %d crowd units, %d particle systems, UI of %d images and %d texts (%d change a frame)\n",
              kMeshes, kUnits, kParticleSystems, kUiImages, kUiTexts, kChanging);
  reporter.Print("null backend", "BM_DenseFrame_null");
  reporter.Print("offscreen GL, waiting for the frame", "BM_DenseFrame_offscreen");
  // llvmpipe shades vertices and bins triangles on the thread that draws: only the null
  // backend's frame is the main thread without the rasteriser.
  if (const auto* f = reporter.Find("BM_DenseFrame_null"))
    std::printf("  goal: main thread <= 3 ms without the rasteriser (null backend): %.2f ms\n",
                AllRunsReporter::Median(f->cpu));
  if (const auto* f = reporter.Find("BM_DenseFrame_offscreen"))
    std::printf("  offscreen main thread without the wait, llvmpipe's vertex and binning work included: %.2f ms\n",
                AllRunsReporter::Median(f->submit));
  std::printf("%d texts changing every frame, DejaVu Sans %.0f px:\n", kTexts, kTextSize);
  reporter.Print("ours, null backend", "BM_Texts500_ours_null");
  reporter.Print("ours, offscreen GL", "BM_Texts500_ours_offscreen");
  reporter.Print("offscreen GL frame, nothing drawn", "BM_EmptyFrame_offscreen");
  // Each SDL_ttf setup, then ours against the best of them, like for like.
  struct PeerSetup {
    const char* label;
    const char* name;
    bool upload;
  };
  const PeerSetup peers[] = {{"SDL_ttf Solid, surface only", "SdlTexts/solid_surface", false},
                             {"SDL_ttf Shaded, surface only", "SdlTexts/shaded_surface", false},
                             {"SDL_ttf Blended, surface only", "SdlTexts/blended_surface", false},
                             {"SDL_ttf Solid, streaming texture (GL)", "SdlTexts/solid_streaming", true},
                             {"SDL_ttf Shaded, streaming texture (GL)", "SdlTexts/shaded_streaming", true},
                             {"SDL_ttf Blended, streaming texture (GL)", "SdlTexts/blended_streaming", true}};
  for (const PeerSetup& p : peers) reporter.Print(p.label, p.name);
  for (bool upload : {false, true}) {
    const PeerSetup* best = nullptr;
    double bestMs = 0;
    for (const PeerSetup& p : peers) {
      const auto* f = p.upload == upload ? reporter.Find(p.name) : nullptr;
      if (f && (!best || AllRunsReporter::Median(f->wall) < bestMs)) {
        best = &p;
        bestMs = AllRunsReporter::Median(f->wall);
      }
    }
    const char* oursName = upload ? "BM_Texts500_ours_offscreen" : "BM_Texts500_ours_null";
    const auto* ours = reporter.Find(oursName);
    if (!best || !ours) continue;
    for (const PeerSetup& p : peers)
      if (const auto* f = p.upload == upload ? reporter.Find(p.name) : nullptr)
        std::printf("  %-40s %.2fx the best peer setup\n", p.label, AllRunsReporter::Median(f->wall) / bestMs);
    const double o = AllRunsReporter::Median(ours->wall);
    if (upload)
      std::printf("  with uploads and the frame drawn: ours (offscreen GL) against the best peer setup (%s): %.2fx\n", best->label,
                  bestMs / o);
    else
      std::printf("  GOAL RATIO, nothing uploaded: ours (null backend) against the best peer setup (%s): %.2fx (goal >= 10x: %s)\n",
                  best->label, bestMs / o, bestMs / o >= 10.0 ? "met" : "not met");
  }
  std::printf("screenshot:\n");
  reporter.Print("read back and PNG file", "BM_Screenshot");
  reporter.Print("read back only", "BM_ReadPixels");
  benchmark::Shutdown();
  TTF_Quit();
}
