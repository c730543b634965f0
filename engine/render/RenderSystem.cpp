/*
 * Draws a world's frame from a hook in the Render phase. Each frame first settles the passes and
 * the cameras' target size, then builds the UI, and hands both to the backend; debug lines and
 * overlays follow, and EndFrame closes the drawing. A backend is in place from construction on, so
 * the frame code never tests for null. A screenshot request waits in the shared state until a
 * finished frame reaches its number.
 */
#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/core/Time.h"
#include "engine/render/GlRenderBackend.h"

namespace eng {

RenderSystem::RenderSystem(World& world) : world_(world), backend_(std::make_unique<NullRenderBackend>()) {
  hook_ = world_.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() { return World::Current().Service<RenderSystem>(); }

void RenderSystem::UseBackend(std::unique_ptr<RenderBackend> b) {
  // A null argument puts the null backend in, which keeps the dereference in backend() valid.
  backend_ = b ? std::move(b) : std::make_unique<NullRenderBackend>();
}

bool RenderSystem::UseGl(RenderBackendKind kind, std::string* error) {
  if (kind == RenderBackendKind::Null) {
    UseBackend(nullptr);
    return true;
  }
  std::string why;
  auto gl = GlRenderBackend::Create(kind == RenderBackendKind::Offscreen, width_, height_, why);
  // backend_ is replaced only after creation succeeds, so a failure leaves the present backend
  // drawing.
  if (!gl) {
    if (error) *error = why;
    return false;
  }
  backend_ = std::move(gl);
  return true;
}

void RenderSystem::SetTargetSize(int width, int height) {
  // Each side is at least one pixel: 0 x 600 becomes 1 x 600.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void RenderSystem::RequestScreenshot(std::filesystem::path path, int frame) {
  shotPath_ = std::move(path);
  shotFrame_ = frame;
}

std::uint64_t RenderSystem::AddOverlay(Overlay o) {
  // Ids count up from 1 and are not reused, so removing with an old id leaves later overlays
  // alone.
  overlays_.push_back({++nextOverlay_, std::move(o)});
  return nextOverlay_;
}

void RenderSystem::RemoveOverlay(std::uint64_t id) {
  std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::RenderFrame() {
  if (backend_->drawsScene() || gatherAlways_) {
    builder_.Build(width_, height_, passes_);  // also gives the cameras the target size
  } else {
    // Nothing draws the scene: the cameras only learn the target size, as game code reads it.
    Camera::AllCameras(cameras_);
    for (Camera* cam : cameras_) cam->SetScreenSize(width_, height_);
    // Empties the list so that lastPasses() does not show passes gathered for an earlier backend.
    passes_.clear();
  }
  ui_.Build(width_, height_);
  backend_->Draw(passes_, ui_, width_, height_);
  backend_->DrawUi(ui_);
  // The key is read before the test below, so a toggle takes effect in the same frame.
  if (Input::GetKeyDown(KeyCode::F3)) DebugDraw::SetEnabled(!DebugDraw::enabled());
  if (DebugDraw::enabled()) {
    debugLines_.clear();
    if (const Camera* cam = Camera::main()) DebugDraw::Build(*cam, debugLines_);
    backend_->DrawDebug(debugLines_);
    DebugDraw::Age(Time::unscaledDeltaTime());
  }
  // The size is read again on each turn, so an overlay added by another one already runs this
  // frame.
  for (std::size_t i = 0; i < overlays_.size(); ++i) {
    auto fn = overlays_[i].fn;  // an overlay may remove itself
    fn(*backend_, width_, height_);
  }
  backend_->EndFrame();
  if (backend_->closeRequested()) world_.RequestQuit();
  // The test is "at or past": a request for frame 10 made at frame 12 is met at 12. A negative
  // frame is never due.
  if (!shotPath_.empty() && shotFrame_ >= 0 && Time::frameCount() >= shotFrame_) {
    std::string why;
    if (!SaveScreenshot(shotPath_, &why)) Log::Error("screenshot failed: {}", why);
    // Cleared after a failure too, so a bad path logs one error instead of one per frame.
    shotPath_.clear();
  }
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!backend_->ReadPixels(rgba, w, h)) {
    if (error) *error = std::string("the ") + backend_->name() + " renderer has no pixels to save";
    return false;
  }
  if (!WritePng(path, rgba, w, h, error)) return false;
  Log::Info("screenshot {} ({}x{})", path.string(), w, h);
  return true;
}

bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string* error) {
  // The cast comes first so the product is computed in size_t; 1080 x 1920 needs 8,294,400 bytes.
  if (rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    if (error) *error = "image data is shorter than its size";
    return false;
  }
  std::error_code ec;
  // A failure here is not reported on its own; it shows up when the file below cannot be written.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  auto tmp = path;
  // The temporary file sits beside the target (shot.png.tmp for shot.png), so the rename stays
  // within one folder and a failed write leaves an existing picture as it was.
  tmp += ".tmp";
  if (!stbi_write_png(tmp.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    if (error) *error = "cannot write " + tmp.string();
    return false;
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    if (error) *error = "cannot move " + tmp.string() + " to " + path.string() + ": " + ec.message();
    // The message is built before this call, because remove overwrites ec.
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace eng
