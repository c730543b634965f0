#pragma once
// OpenGL 3.3 core on SDL2: a window (letterboxing the target into it) or SDL's offscreen
// driver. Every frame draws into a framebuffer of the target's size, so screenshots read
// the same pixels in both modes.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace eng {

class Texture2D;
struct TextureData;
struct ProgramInfo;

class GlRenderBackend : public RenderBackend {
 public:
  // GPU objects kept for meshes and textures (dead ones are freed at the next frame).
  std::size_t cachedMeshes() const { return meshes_.size(); }
  std::size_t cachedTextures() const { return textures_.size(); }
  // Null with `error` set when SDL or GL cannot give a context.
  static std::unique_ptr<GlRenderBackend> Create(bool offscreen, int width, int height, std::string& error);
  ~GlRenderBackend() override;

  const char* name() const override { return offscreen_ ? "offscreen" : "window"; }
  void Draw(const std::vector<CameraPass>& passes, const UiRenderer& ui, int width, int height) override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  bool closeRequested() const override { return closeRequested_; }

  void DrawUi(const UiRenderer& ui) override;
  void DrawDebug(const std::vector<UiVertex>& triangles) override {
    DrawScreenTriangles(triangles.data(), static_cast<int>(triangles.size()), nullptr, nullptr);
  }
  // Triangles in target pixels (origin bottom-left) with a texture (null: white).
  void DrawScreenTriangles(const UiVertex* vertices, int count, const TextureData* texture,
                           const int* scissor /* x, y, w, h or null */);
  // Shows the frame in the window, letterboxed.
  void EndFrame() override;
  void Finish() override;
  int lastDrawCalls() const override { return drawCalls_; }
  // Makes the context current and binds the frame's target at its full size, for a renderer
  // of its own that draws over the frame (the developer overlay).
  void BindTarget();
  void* glContext() const { return context_; }

 private:
  struct UiBuffer {
    unsigned vao = 0, vbo = 0, ebo = 0;
    std::size_t capacity = 0, indexCapacity = 0;
  };
  GlRenderBackend() = default;
  bool Init(bool offscreen, int width, int height, std::string& error);
  void EnsureTarget(int width, int height);
  unsigned Program(int program, bool instanced = false);
  unsigned MeshVao(const Mesh& mesh, int& indexCount);
  unsigned TextureId(const TextureData* data, bool point, bool clamp);
  void DrawItem(const CameraPass& pass, const struct DrawItem& item, float time);
  // Program, uniforms, textures and state of an item; false when its program failed.
  bool BindItem(const CameraPass& pass, const struct DrawItem& item, float time, bool instanced);
  // Opaque items without property blocks that share mesh, range and material draw as one
  // instanced call; `items` is a run of such items of one queue.
  void DrawOpaqueRun(const CameraPass& pass, const struct DrawItem* items, std::size_t count, float time);
  // Puts the UI's vertices on the GPU when they changed since the last upload.
  void UploadUi(const UiRenderer& ui);
  // Vertices of `components` position floats, then uv and colour; indices when given.
  void UploadVertices(UiBuffer& b, const void* data, std::size_t bytes, int components,
                      const std::uint32_t* indices = nullptr, std::size_t indexCount = 0);
  // The batches of one world-canvas unit (UiBatch::canvas) in a camera's pass.
  void DrawWorldUi(const CameraPass& pass, const UiRenderer& ui, int unit);
  unsigned BeginUi(int program);
  void EndUi();
  // An indexed batch of the bound UI buffer; state the last batch set is not set again.
  void DrawUiBatch(const UiBatch& b);
  // Makes the batch's texture, stencil and clip current; false when its texture cannot be bound.
  bool SetUiState(const UiBatch& b);
  struct UiState {
    const TextureData* texture = nullptr;
    bool known = false, clipped = false;
    UiStencil stencil = UiStencil::None;
    int stencilDepth = 0;
    bool colorWrite = true;
    int scissor[4] = {0, 0, 0, 0};
  };
  UiState uiState_;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool closeRequested_ = false;
  unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int targetW_ = 0, targetH_ = 0;
  std::unordered_map<int, unsigned> programs_;
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    int indices = 0;
    std::size_t capacityBytes = 0, indexCapacityBytes = 0;
  };
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;  // by the mesh's mirror id
  struct GpuTexture {
    unsigned id = 0;
    std::uint64_t version = 0;
    int w = 0, h = 0;
    int sampling = -1;  // the filter and wrap last set (point | clamp << 1)
  };
  std::unordered_map<std::uint64_t, GpuTexture> textures_;  // by the data's mirror id
  // Frees the GPU objects of meshes and textures that died since the last frame.
  void ReleaseDead();
  int mirrorListener_ = 0;
  std::vector<std::uint64_t> released_;
  std::vector<float> staging_;
  UiBuffer screenUi_, worldUi_, debugUi_;
  unsigned instanceVbo_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<Matrix4x4> instances_;
  std::vector<std::uint32_t> runOrder_;
  int drawCalls_ = 0;
  int uiAlphaTexture_ = -1;  // the bound UI program's uAlphaTexture
  // What the scene's items last set (unknown after the UI or a new frame): a run of items
  // with one program and state sets it once.
  void ForgetState() {
    boundProgram_ = 0;
    boundInfo_ = nullptr;
    blendState_ = cullState_ = -1;
  }
  unsigned boundProgram_ = 0;
  ProgramInfo* boundInfo_ = nullptr;
  int blendState_ = -1, cullState_ = -1;
  std::uint64_t passSerial_ = 0;
  struct WorldUnit {
    int canvas;
    float depth;
    std::size_t before;  // the pass item it draws before
  };
  std::vector<WorldUnit> worldUnits_;
  std::vector<float> unitDepths_;
  std::vector<std::size_t> unitPlaces_;
  const UiRenderer* uploadedUi_ = nullptr;
  std::uint64_t uploadedRevision_ = 0;
};

}  // namespace eng
