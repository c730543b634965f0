#pragma once
// A backend draws the gathered passes. The null backend draws nothing (tests, --headless), so
// the scene's passes are not gathered for it unless RenderSystem::SetGatherWithoutDrawing asks
// (tests and benchmarks that read them); the UI is still built, as input and layout need it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/UiRenderer.h"

namespace eng {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  // The scene's passes; world-canvas batches of `ui` draw inside each camera's pass.
  virtual void Draw(const std::vector<CameraPass>& passes, const UiRenderer& ui, int width, int height) = 0;
  // The UI's screen batches, over the scene.
  virtual void DrawUi(const UiRenderer& ui) {}
  // Debug lines as screen triangles, over everything.
  virtual void DrawDebug(const std::vector<UiVertex>& triangles) {}
  // The last frame as RGBA rows, top row first. False for backends with no pixels.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
  // After the overlays: shows the frame (a window swaps, others do nothing).
  virtual void EndFrame() {}
  // Draw calls the backend made for the last frame's scene (instancing merges items).
  virtual int lastDrawCalls() const { return 0; }
  // Waits until the frame's drawing is done (benchmarks separate submitting from rasterising).
  virtual void Finish() {}
  // A window the player closed asks the game to quit.
  virtual bool closeRequested() const { return false; }
  // False for a backend that draws no scene: its passes need not be gathered.
  virtual bool drawsScene() const { return true; }
};

class NullRenderBackend : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void Draw(const std::vector<CameraPass>& passes, const UiRenderer&, int, int) override {
    ++frames_;
    lastPasses_ = passes.size();
  }
  bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
  bool drawsScene() const override { return false; }
  int frames() const { return frames_; }

 private:
  int frames_ = 0;
  std::size_t lastPasses_ = 0;
};

}  // namespace eng
