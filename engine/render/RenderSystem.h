#pragma once
// The render step of the frame: gathers the passes of the scene and hands them to the
// backend; takes screenshots. One per World (a WorldService), made on first use.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace eng {

enum class RenderBackendKind { Null, Window, Offscreen };

class RenderSystem : public WorldService {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;
  static RenderSystem& Current();

  // Null unless a backend was chosen; the app chooses one from the command line.
  RenderBackend& backend() { return *backend_; }
  void UseBackend(std::unique_ptr<RenderBackend> b);
  // Makes the GL backend (a window, or SDL's offscreen driver): false with `error` when no
  // context can be had, the null backend staying in place.
  bool UseGl(RenderBackendKind kind, std::string* error = nullptr);

  // The drawing target, in pixels of the device profile (default 1080 x 1920).
  void SetTargetSize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes a PNG of frame `frame` (its frame count) when it has been drawn.
  void RequestScreenshot(std::filesystem::path path, int frame);
  // Writes the last drawn frame now: false with `error` when the backend has no pixels or the
  // file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
  bool screenshotPending() const { return !shotPath_.empty(); }

  // Runs after the scene's passes every frame (the UI draws its canvases here).
  using Overlay = std::function<void(RenderBackend&, int width, int height)>;
  std::uint64_t AddOverlay(Overlay o);
  void RemoveOverlay(std::uint64_t id);

  // Gathers the scene's passes (and their statistics) for a backend that draws no scene too.
  void SetGatherWithoutDrawing(bool on) { gatherAlways_ = on; }
  const std::vector<CameraPass>& lastPasses() const { return passes_; }
  const UiRenderer& ui() const { return ui_; }
  const DrawStats& stats() const { return builder_.stats(); }
  // The render step itself (the frame hook calls it).
  void RenderFrame();

 private:
  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  DrawListBuilder builder_;
  UiRenderer ui_;
  std::vector<UiVertex> debugLines_;
  std::vector<CameraPass> passes_;
  int width_ = 1080;
  int height_ = 1920;
  std::uint64_t hook_ = 0;
  std::filesystem::path shotPath_;
  int shotFrame_ = -1;
  bool gatherAlways_ = false;
  std::vector<Camera*> cameras_;
  struct OverlayEntry {
    std::uint64_t id;
    Overlay fn;
  };
  std::vector<OverlayEntry> overlays_;
  std::uint64_t nextOverlay_ = 0;
};

// RGBA rows (top first) to a PNG file, written through a temporary file.
bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string* error = nullptr);

}  // namespace eng
