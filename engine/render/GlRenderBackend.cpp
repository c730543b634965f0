/*
 * Draws a frame with OpenGL 3.3 into an offscreen framebuffer of the target's size, which EndFrame
 * then scales into the window and ReadPixels can copy out. Draw walks the camera passes item by
 * item: opaque items are grouped into instanced calls, the others go singly, and world canvases
 * are slotted in at their places; DrawUi and DrawScreenTriangles paint over the result afterwards.
 * GPU copies of meshes and textures are made on first use, refreshed when a version number
 * changes, and deleted when GpuMirror reports their ids. Much of the GL state is remembered in
 * members so repeated settings are skipped, so code that changes state behind those members must
 * mark them unknown again.
 */
#include "engine/render/GlRenderBackend.h"

// Has to precede SDL_opengl.h, which declares the prototypes of the newer GL functions when this
// is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"

namespace eng {

// What is remembered about one linked program. A location of -1 means the program has no such
// uniform, and GL silently ignores a glUniform call on -1, so callers need not test the fixed
// ones.
struct ProgramInfo {
  unsigned id = 0;
  int model = -1, viewProj = -1, time = -1, outline = -1, isOutline = -1, outlineColor = -1, alphaTexture = -1;
  std::unordered_map<int, int> locations;  // property id -> uniform location
  // Uniform values are program state: what was last set, so a run of items sets each once.
  std::uint64_t viewProjPass = 0;  // the pass whose matrix uViewProj holds
  static constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();  // equals nothing
  // NaN compares unequal even to itself, so the first SetFloat on a fresh program uploads whatever
  // value it is given, 0 included.
  float heldTime = kUnknown, heldOutline = kUnknown, heldIsOutline = kUnknown, heldAlphaTexture = kUnknown;
};

namespace {

// Sets a float uniform when the program does not hold that value already.
void SetFloat(int location, float& held, float value) {
  // glUniform1f writes to the program in use, so the program that owns `held` must be current
  // here; otherwise the remembered value and the real one drift apart.
  if (held == value) return;
  glUniform1f(location, value);
  held = value;
}
// Keyed by GL program name and shared by the whole process. An unordered_map keeps its elements in
// place when it grows, so a pointer to an entry (boundInfo_) stays good until that entry is
// erased.
std::unordered_map<unsigned, ProgramInfo>& ProgramTable() {
  static std::unordered_map<unsigned, ProgramInfo> t;
  return t;
}

// The macro that selects a variant of the shared scene shader source. Values without a case of
// their own fall back to UNLIT.
const char* Define(ShaderProgram p) {
  switch (p) {
    case ShaderProgram::Diffuse: return "DIFFUSE";
    case ShaderProgram::FillBar: return "FILLBAR";
    case ShaderProgram::Dissolve: return "DISSOLVE";
    case ShaderProgram::FlagWave: return "FLAGWAVE";
    case ShaderProgram::Swirl: return "SWIRL";
    case ShaderProgram::Sprite: return "SPRITE";
    default: return "UNLIT";
  }
}

// Returns 0 on failure with the driver's log in `error`, cut to what fits 2048 bytes, and leaves
// no shader object behind.
unsigned Compile(GLenum kind, const std::string& src, std::string& error) {
  unsigned s = glCreateShader(kind);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned Link(const std::string& vs, const std::string& fs, std::string& error) {
  unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  unsigned f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Once attached, a shader is just flagged by this call and goes away with the program, so the
  // program is the one object left to own.
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Splits the queues at 2500: the default 2000 counts as opaque, the world canvas queue 3000 as
// transparent.
bool IsTransparent(const DrawItem& item) { return item.queue >= 2500; }

// Negative, so these keys cannot meet a scene program's key in programs_, and Program can tell by
// the sign which sources to build.
constexpr int kScreenUiProgram = -1;
constexpr int kWorldUiProgram = -2;

// One stencil bit per mask level (see UiRenderer.h): overlapping triangles of one mask set
// or clear the same bit, never count twice.
void ApplyStencil(const UiBatch& b) {
  const bool cw = b.colorWrite;
  glColorMask(cw, cw, cw, cw);
  if (b.stencil == UiStencil::None) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  const int d = std::clamp(b.stencilDepth, 1, UiRenderer::kMaxMaskDepth);
  // For depth 3, `all` is 0b111 (this mask and those around it) and `bit` is 0b100 (this mask
  // alone).
  const GLuint all = (1u << d) - 1u, bit = 1u << (d - 1);
  switch (b.stencil) {
    case UiStencil::Push:
      // Passes where the enclosing levels are all set: at depth 3 the low bits must read 0b011.
      // The replace then writes the reference through the write mask, so 0b100 alone is added. At
      // depth 1 the compare mask is 0 and every pixel passes.
      glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all & ~bit);
      glStencilMask(bit);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      break;
    case UiStencil::Pop:
      // Clears this level's bit where it is set and leaves the outer levels' bits, so drawing can
      // go on inside the parent mask.
      glStencilFunc(GL_EQUAL, static_cast<GLint>(bit), bit);
      glStencilMask(bit);
      glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
      break;
    default:
      // Content shows where each level up to its depth is set, and the zero write mask keeps it
      // from altering the masks.
      glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
      glStencilMask(0);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      break;
  }
}

void ResetStencil() {
  glDisable(GL_STENCIL_TEST);
  // glClear obeys the stencil and colour write masks, so a mask left narrowed here would make the
  // next frame's clear incomplete.
  glStencilMask(0xFF);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace

// Returns null with the reason in `error` when SDL, the window or the context fails. Init has by
// then undone its own SDL steps, and the destructor stops early for lack of a context.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(bool offscreen, int width, int height, std::string& error) {
  std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
  if (!b->Init(offscreen, width, height, error)) return nullptr;
  return b;
}

bool GlRenderBackend::Init(bool offscreen, int width, int height, std::string& error) {
  offscreen_ = offscreen;
  mirrorListener_ = GpuMirror::Listen();
  // SDL picks its video driver during initialisation, so the hint must be set before it.
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  // Context attributes take effect when the window and context are created, so they are all set
  // ahead of both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // A phone-shaped window that fits a desktop screen; the target is letterboxed into it.
  int winH = 960, winW = std::max(1, winH * width / std::max(1, height));
  Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  // The width follows the target's aspect in integer arithmetic: a 1080 x 1920 target gives 960 *
  // 1080 / 1920 = 540, a 540 x 960 window. An offscreen run still gets a window, hidden, because
  // the context is created from one.
  window_ = SDL_CreateWindow("Dovaleth", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH, flags);
  if (!window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("GL context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Swapping does not wait for the display's refresh, so the pace of frames must come from the
  // caller.
  SDL_GL_SetSwapInterval(0);
  Log::Info("renderer: {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  EnsureTarget(width, height);
  return true;
}

// GL objects belong to the context, so it is made current first and deleted after them, and the
// window after that.
GlRenderBackend::~GlRenderBackend() {
  if (mirrorListener_) GpuMirror::StopListening(mirrorListener_);
  if (!context_) return;
  SDL_GL_MakeCurrent(window_, context_);
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  for (auto& [k, p] : programs_) {
    glDeleteProgram(p);
    // The table outlives this backend. A later context may hand out the same program name, which
    // would then find stale locations and held values.
    ProgramTable().erase(p);
  }
  for (UiBuffer* b : {&screenUi_, &worldUi_, &debugUi_}) {
    if (b->vao) glDeleteVertexArrays(1, &b->vao);
    if (b->vbo) glDeleteBuffers(1, &b->vbo);
    if (b->ebo) glDeleteBuffers(1, &b->ebo);
  }
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Does nothing while the size stays the same; otherwise it rebuilds the target and leaves it
// bound, with undefined contents until the next clear. An incomplete framebuffer is logged but not
// reported to the caller.
void GlRenderBackend::EnsureTarget(int width, int height) {
  if (fbo_ && width == targetW_ && height == targetH_) return;
  if (fbo_) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
  }
  targetW_ = width;
  targetH_ = height;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &colorRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  // Depth and stencil share one buffer: scene items and world canvases test the depth, UI masks
  // use the eight stencil bits.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("renderer: the {}x{} framebuffer is incomplete", width, height);
}

// Builds a program on first request and returns its GL name, or 0 if it failed. Scene program 3 is
// kept under key 3 and its instanced variant under 1003; the negative UI programs have no
// instanced variant and ignore the flag.
unsigned GlRenderBackend::Program(int program, bool instanced) {
  // Instanced variants of the scene programs take their model matrix per instance.
  const int key = instanced && program >= 0 ? program + 1000 : program;
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second;
  std::string error;
  unsigned id = 0;
  if (program < 0) {
    // -1: screen-space UI and debug lines; -2: world-canvas UI.
    const std::string head = program == kWorldUiProgram ? "#version 330 core\n#define WORLD\n" : "#version 330 core\n";
    id = Link(head + glsl::kScreenVertex, head + glsl::kScreenFragment, error);
  } else {
    // GLSL wants #version ahead of everything but comments and blank space, so the defines are put
    // after it and before the shared source.
    std::string head = std::string("#version 330 core\n#define ") + Define(static_cast<ShaderProgram>(program)) + "\n";
    if (instanced) head += "#define INSTANCED\n";
    id = Link(head + glsl::kVertex, head + glsl::kFragment, error);
  }
  if (!id) Log::Error("renderer: shader program {} failed: {}", program, error);
  // A failure is stored as 0 too, so a broken shader is compiled and logged once rather than at
  // every draw.
  programs_[key] = id;
  if (id) {
    ProgramInfo info;
    info.id = id;
    info.model = glGetUniformLocation(id, "uModel");
    info.viewProj = glGetUniformLocation(id, "uViewProj");
    info.time = glGetUniformLocation(id, "uTime");
    info.outline = glGetUniformLocation(id, "uOutline");
    info.isOutline = glGetUniformLocation(id, "uIsOutline");
    info.outlineColor = glGetUniformLocation(id, "uOutlineColor");
    info.alphaTexture = glGetUniformLocation(id, "uAlphaTexture");
    ProgramTable()[id] = std::move(info);
  }
  return id;
}

// Brings the GPU copy of the mesh up to date and returns its vertex array, left bound for the draw
// that follows. `indexCount` receives the number of indices uploaded, which callers use to clamp
// an item's range.
unsigned GlRenderBackend::MeshVao(const Mesh& mesh, int& indexCount) {
  GpuMesh& g = meshes_[mesh.mirrorId()];
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The vertex array records this binding, so binding the array alone brings the index buffer
    // back, both for drawing and for the index upload below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Twelve floats a vertex: position 0-2, normal 3-5, uv 6-7, colour 8-11. The offsets here and
    // the packing loop below must agree.
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  }
  glBindVertexArray(g.vao);
  // The version is the sole sign of change: editing the mesh's arrays without a new version leaves
  // the old geometry on the GPU.
  if (g.version != mesh.version()) {
    const std::size_t n = mesh.vertices.size();
    staging_.resize(n * 12);
    for (std::size_t i = 0; i < n; ++i) {
      float* v = &staging_[i * 12];
      const Vector3& p = mesh.vertices[i];
      // Normals, uvs and colours may be shorter than the positions; the vertices past their end
      // get up, (0, 0) and white.
      Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up;
      Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.f);
      Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
      v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
      v[6] = t.x, v[7] = t.y, v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    std::size_t bytes = staging_.size() * sizeof(float);
    // Grow buffers, never shrink: steady dynamic meshes then allocate nothing.
    if (bytes > g.capacityBytes) {
      // With 4800 bytes held, a need of 5000 grows the store to 9600, while a need of 20000 gets
      // exactly 20000. The null data discards the old contents, which is fine as everything is
      // written again just below.
      g.capacityBytes = std::max(bytes, g.capacityBytes * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.capacityBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
    std::size_t ibytes = mesh.triangles.size() * sizeof(int);
    if (ibytes > g.indexCapacityBytes) {
      g.indexCapacityBytes = std::max(ibytes, g.indexCapacityBytes * 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indexCapacityBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.triangles.data());
    g.indices = static_cast<int>(mesh.triangles.size());
    g.version = mesh.version();
  }
  indexCount = g.indices;
  return g.vao;
}

// Meshes and textures share one id space, so each released id is looked up in both maps; an id
// that was never uploaded is in neither and is passed over. The deletions need the context
// current, which is why Draw does this rather than whoever released the resource.
void GlRenderBackend::ReleaseDead() {
  GpuMirror::TakeReleased(mirrorListener_, released_);
  for (std::uint64_t id : released_) {
    if (auto m = meshes_.find(id); m != meshes_.end()) {
      glDeleteVertexArrays(1, &m->second.vao);
      glDeleteBuffers(1, &m->second.vbo);
      glDeleteBuffers(1, &m->second.ibo);
      meshes_.erase(m);
    } else if (auto t = textures_.find(id); t != textures_.end()) {
      glDeleteTextures(1, &t->second.id);
      textures_.erase(t);
    }
  }
}

// Binds the texture to whichever unit is active, so the caller selects the unit first. Returns 0
// when there is no data, a size is not positive, or there are fewer pixel bytes than the size
// calls for.
unsigned GlRenderBackend::TextureId(const TextureData* data, bool point, bool clamp) {
  if (!data || data->width <= 0 || data->height <= 0) return 0;
  GpuTexture& g = textures_[data->mirror.id()];
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  if (g.version != data->version || g.w != data->width || g.h != data->height) {
    const int bpp = data->BytesPerPixel();
    const std::size_t row = static_cast<std::size_t>(data->width) * bpp;
    if (data->pixels.size() < row * data->height) return 0;
    // Rows are kept top first; GL's first row is v = 0, the bottom.
    std::vector<std::uint8_t> flipped(row * data->height);
    // With a height of 4, output row 0 is copied from source row 3 and output row 3 from source
    // row 0.
    for (int y = 0; y < data->height; ++y)
      std::copy_n(data->pixels.data() + row * (data->height - 1 - y), row, flipped.data() + row * y);
    // GL assumes rows padded to 4 bytes by default; a one-byte format 5 pixels wide has 5-byte
    // rows, which would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum fmt = data->format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
    GLint internal = data->format == TextureFormat::Alpha8 ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, data->width, data->height, 0, fmt, GL_UNSIGNED_BYTE, flipped.data());
    g.version = data->version;
    g.w = data->width;
    g.h = data->height;
  }
  // Sampling is texture state: set only when it changes.
  const int sampling = (point ? 1 : 0) | (clamp ? 2 : 0);
  // Bit 0 is point filtering and bit 1 clamping, so point with clamp is 3. One texture may be
  // drawn both by a material and by the UI with different sampling, and then switches back and
  // forth here.
  if (g.sampling != sampling) {
    // Just level 0 is uploaded, and GL's default minifying filter expects mipmaps, so a texture
    // without this setting would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    g.sampling = sampling;
  }
  return g.id;
}

namespace {
// The fallback is built on first use and kept for the life of the process, so the returned
// reference stays valid as long as the item's own material does.
const Material& DrawnMaterial(const DrawItem& item) {
  static const auto kDefault = std::make_shared<Material>(Shader::Default(), "Default");
  return item.material ? *item.material : *kDefault;
}
}  // namespace

// Sets everything a draw of the item needs except the mesh: program, uniforms, textures, blending
// and culling. Returns false before touching GL state when the program could not be built. With
// `instanced`, the model matrix is left to the per-instance attributes.
bool GlRenderBackend::BindItem(const CameraPass& pass, const struct DrawItem& item, float time, bool instanced) {
  const Material* mat = &DrawnMaterial(item);
  const Shader& shader = *mat->shader();
  unsigned prog = Program(item.outlinePass ? static_cast<int>(ShaderProgram::Unlit) : static_cast<int>(shader.program()),
                          instanced);
  if (!prog) return false;
  ProgramInfo* infoPtr = boundInfo_;
  if (boundProgram_ != prog || !infoPtr) {
    infoPtr = &ProgramTable()[prog];
    glUseProgram(prog);
    boundProgram_ = prog;
    boundInfo_ = infoPtr;
  }
  ProgramInfo& info = *infoPtr;
  if (!instanced) glUniformMatrix4fv(info.model, 1, GL_FALSE, &item.model[0][0]);
  // Draw steps the serial once per pass and does not restart it each frame, so each program
  // receives the matrix once per pass however many items use it.
  if (info.viewProjPass != passSerial_) {
    const Matrix4x4 vp = pass.projection * pass.view;
    glUniformMatrix4fv(info.viewProj, 1, GL_FALSE, &vp[0][0]);
    info.viewProjPass = passSerial_;
  }
  SetFloat(info.time, info.heldTime, time);
  SetFloat(info.outline, info.heldOutline, item.outlinePass ? item.renderer->outlineWidth : 0.f);
  SetFloat(info.isOutline, info.heldIsOutline, item.outlinePass ? 1.f : 0.f);
  // Reset for every item, then raised below if its _MainTex is Alpha8; without the reset a colour
  // texture would inherit the flag from the item before it.
  SetFloat(info.alphaTexture, info.heldAlphaTexture, 0.f);
  if (item.outlinePass) {
    Color c = item.renderer->outlineColor;
    glUniform4f(info.outlineColor, c.r, c.g, c.b, c.a);
  }
  int unit = 0;
  for (const auto& prop : shader.properties()) {
    auto loc = info.locations.find(prop.id);
    if (loc == info.locations.end())
      loc = info.locations.emplace(prop.id, glGetUniformLocation(prog, ("u" + prop.name).c_str())).first;
    // The loop goes over the material's own shader properties even when the outline pass has
    // switched to the unlit program. Those the current program lacks have location -1 and are
    // skipped, taking up no texture unit.
    if (loc->second < 0) continue;
    // The value comes from the renderer first, then from the fallback material if the item has
    // none of its own, then from the shader's default, so `v` is not null past this point.
    const ShaderValue* v = item.renderer->ResolveProperty(prop.id, item.materialIndex);
    if (!v && item.material == nullptr) v = mat->Resolve(prop.id);
    if (!v) v = &prop.defaultValue;
    if (const auto* f = std::get_if<float>(v)) {
      glUniform1f(loc->second, *f);
    } else if (const auto* c = std::get_if<Color>(v)) {
      glUniform4f(loc->second, c->r, c->g, c->b, c->a);
    } else if (const auto* vec = std::get_if<Vector4>(v)) {
      glUniform4f(loc->second, vec->x, vec->y, vec->z, vec->w);
    } else if (const auto* tex = std::get_if<std::shared_ptr<Texture2D>>(v)) {
      const Texture2D* t = tex->get() ? tex->get() : Texture2D::White().get();
      // TextureId binds to the active unit, so the unit is chosen first; the sampler uniform is
      // then given the same number.
      glActiveTexture(GL_TEXTURE0 + unit);
      TextureId(t->data().get(), t->filterMode == FilterMode::Point, t->wrapMode == TextureWrapMode::Clamp);
      glUniform1i(loc->second, unit);
      if (prop.name == "_MainTex" && t->data()->format == TextureFormat::Alpha8)
        SetFloat(info.alphaTexture, info.heldAlphaTexture, 1.f);
      ++unit;
    }
  }
  // Either the queue or the shader makes an item transparent. Such items blend and still test
  // depth but do not write it, so one does not hide another drawn after it.
  const int transparent = IsTransparent(item) || shader.transparent() ? 1 : 0;
  if (blendState_ != transparent) {
    if (transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    blendState_ = transparent;
  }
  // Ordinary items are drawn with culling off, so both sides of their triangles show.
  const int cull = item.outlinePass ? 1 : 0;
  if (cullState_ != cull) {
    if (cull) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);  // the shell's back faces show around the object
    } else {
      glDisable(GL_CULL_FACE);
    }
    cullState_ = cull;
  }
  return true;
}

void GlRenderBackend::DrawItem(const CameraPass& pass, const struct DrawItem& item, float time) {
  if (!BindItem(pass, item, time, false)) return;
  int count = 0;
  MeshVao(*item.mesh, count);
  // Keeps the range inside the uploaded indices: of 36 indices, first 30 with count 12 draws 6,
  // and first 40 is pulled back to 36 and draws nothing.
  const int first = std::clamp(item.firstIndex, 0, count);
  const int n = std::min(item.indexCount, count - first);
  if (n <= 0) return;
  // With an index buffer bound, the last argument is a byte offset and not an address: first 30
  // becomes 120.
  glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(int)));
  ++drawCalls_;
}

namespace {
// Items that may share one instanced call: opaque, no outline shell, no block of their own.
bool Instanceable(const DrawItem& item) {
  // A group is bound once, from its first item, so whatever differs per renderer rules an item
  // out: outline width and colour, and property blocks. Transparent items must keep their
  // back-to-front order, which grouping would break.
  return !item.outlinePass && !IsTransparent(item) && !DrawnMaterial(item).shader()->transparent() &&
         !item.renderer->HasAnyPropertyBlock();
}
// Compares the same four fields that DrawOpaqueRun sorts by, so matching items end up side by
// side; a field added to one must be added to the other.
bool SameInstance(const DrawItem& a, const DrawItem& b) {
  return a.material == b.material && a.mesh == b.mesh && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
}
}  // namespace

// Draws `count` neighbouring items that Instanceable accepted, reordering them freely since the
// depth test settles what is visible. Indices are sorted rather than the items, and all matrices
// are uploaded in that order in one go before any group is drawn.
void GlRenderBackend::DrawOpaqueRun(const CameraPass& pass, const struct DrawItem* items, std::size_t count, float time) {
  // Grouped by material and mesh; within a group the front-to-back order is kept.
  runOrder_.resize(count);
  for (std::size_t i = 0; i < count; ++i) runOrder_[i] = static_cast<std::uint32_t>(i);
  // std::sort with the index as the last key: stable without stable_sort's temporary buffer.
  std::sort(runOrder_.begin(), runOrder_.end(), [&](std::uint32_t x, std::uint32_t y) {
    const struct DrawItem& a = items[x];
    const struct DrawItem& b = items[y];
    // Materials and meshes are compared by address: which group comes first does not matter, just
    // that equal ones meet.
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
    if (a.indexCount != b.indexCount) return a.indexCount < b.indexCount;
    return x < y;
  });
  instances_.clear();
  for (std::uint32_t i : runOrder_) instances_.push_back(items[i].model);
  if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const std::size_t bytes = instances_.size() * sizeof(Matrix4x4);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

  for (std::size_t g = 0; g < count;) {
    std::size_t end = g + 1;
    while (end < count && SameInstance(items[runOrder_[g]], items[runOrder_[end]])) ++end;
    const struct DrawItem& item = items[runOrder_[g]];
    // A lone item takes the plain path with its matrix as a uniform; its slot in the instance
    // buffer goes unused but keeps the later offsets right.
    if (end - g == 1) {
      DrawItem(pass, item, time);
    } else if (BindItem(pass, item, time, true)) {
      int indexCount = 0;
      MeshVao(*item.mesh, indexCount);
      // MeshVao may have bound the mesh's own vertex buffer, and glVertexAttribPointer captures
      // whichever buffer is bound at that moment.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      for (int c = 0; c < 4; ++c) {
        // Attributes 4 to 7 take the four matrix columns. With 64-byte matrices, column 2 of a
        // group starting at slot 5 begins at 5 * 64 + 2 * 16 = 352. The vertex array remembers the
        // offsets of its last group, so they are set anew for each one.
        const std::size_t offset = g * sizeof(Matrix4x4) + static_cast<std::size_t>(c) * sizeof(Vector4);
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4), reinterpret_cast<void*>(offset));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + c, 1);
      }
      const int first = std::clamp(item.firstIndex, 0, indexCount);
      const int n = std::min(item.indexCount, indexCount - first);
      if (n > 0) {
        glDrawElementsInstanced(GL_TRIANGLES, n, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(int)),
                                static_cast<GLsizei>(end - g));
        ++drawCalls_;
      }
    }
    g = end;
  }
}

// Renders the passes in the order given, each in its own part of the target, together with the
// world canvases. Screen UI is not drawn here; DrawUi adds it afterwards.
void GlRenderBackend::Draw(const std::vector<CameraPass>& passes, const UiRenderer& ui, int width, int height) {
  SDL_GL_MakeCurrent(window_, context_);
  SDL_PumpEvents();
  SDL_Event e;
  // Only the quit and window-close events: the input backend reads the rest.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) closeRequested_ = true;
  EnsureTarget(width, height);
  ReleaseDead();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width, height);
  // glClear is limited by the scissor box, so it must be off for the whole target to be cleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // Accepts equal depth, so geometry drawn again at the same place passes the test.
  glDepthFunc(GL_LEQUAL);
  drawCalls_ = 0;
  ForgetState();
  const float time = static_cast<float>(Time::time());
  for (const auto& pass : passes) {
    ++passSerial_;
    const Camera& cam = *pass.camera;
    Rect r = pass.pixelRect;
    glViewport(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height));
    // The viewport does not limit glClear, the scissor does: without it a camera covering part of
    // the target would wipe the others' pictures.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height));
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // World canvases draw in the scene's depth buffer, each among the transparent things
    // back to front by its distance along the camera.
    worldUnits_.clear();
    if (ui.hasWorldBatches()) {
      const Vector3 camPos = cam.transform()->position(), camFwd = cam.transform()->forward();
      // Consecutive batches of one canvas form one unit, whose depth is taken from the first
      // batch's origin: an origin 5 units ahead of the camera gives 5, one behind it a negative
      // number.
      for (const UiBatch& b : ui.batches())
        if (b.world && (worldUnits_.empty() || worldUnits_.back().canvas != b.canvas))
          worldUnits_.push_back({b.canvas, glm::dot(b.origin - camPos, camFwd), 0});
      unitDepths_.clear();
      for (const WorldUnit& u : worldUnits_) unitDepths_.push_back(u.depth);
      PlaceWorldUnits(pass.items, unitDepths_, unitPlaces_);
      for (std::size_t u = 0; u < worldUnits_.size(); ++u) worldUnits_[u].before = unitPlaces_[u];
      // By place, then farther first.
      std::sort(worldUnits_.begin(), worldUnits_.end(), [](const WorldUnit& a, const WorldUnit& b) {
        // drawUnitsBefore walks the list once with a cursor that does not go back, so the units
        // must be in order of place. The canvas number settles equal depths, so the order does not
        // flicker between frames.
        if (a.before != b.before) return a.before < b.before;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.canvas < b.canvas;
      });
    }
    std::size_t nextUnit = 0;
    // Draws the waiting units whose place is at or before `index`. Among 10 items, a unit with
    // place 4 is drawn just ahead of item 4, and one with place 10 by the final call after the
    // loop.
    auto drawUnitsBefore = [&](std::size_t index) {
      while (nextUnit < worldUnits_.size() && worldUnits_[nextUnit].before <= index)
        DrawWorldUi(pass, ui, worldUnits_[nextUnit++].canvas);
    };
    const std::size_t n = pass.items.size();
    for (std::size_t i = 0; i < n;) {
      const auto& item = pass.items[i];
      drawUnitsBefore(i);
      if (!Instanceable(item)) {
        DrawItem(pass, item, time);
        ++i;
        continue;
      }
      // The run stops where the queue changes, since its items get reordered: items of queue 2000
      // followed by some of 2100 make two runs, and the lower queue is still drawn first.
      std::size_t end = i + 1;
      while (end < n && pass.items[end].queue == item.queue && Instanceable(pass.items[end])) ++end;
      DrawOpaqueRun(pass, &pass.items[i], end - i, time);
      i = end;
    }
    drawUnitsBefore(n);
  }
  // Transparent items and world canvases leave depth writes off, and glClear skips the depth
  // buffer while they are; the next frame's clear needs them on.
  glDepthMask(GL_TRUE);
  glViewport(0, 0, width, height);
}

// Fills one UI buffer, creating it on first use. A vertex is `components` position floats followed
// by two and then four more, so the stride is 32 bytes for 2 components and 36 for 3. The layout
// is fixed at creation, so a buffer must be given the same `components` each time.
void GlRenderBackend::UploadVertices(UiBuffer& b, const void* data, std::size_t bytes, int components,
                                     const std::uint32_t* indices, std::size_t indexCount) {
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);  // kept by the vertex array
    const GLsizei stride = static_cast<GLsizei>((components + 6) * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(components * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>((components + 2) * sizeof(float)));
  }
  // The vertex array exists by now even when there is nothing to upload, so callers can bind it
  // regardless.
  if (bytes == 0) return;
  glBindVertexArray(b.vao);
  // Once a frame at most: a fresh store of the kept size (the driver need not wait for the
  // last frame's draws), then the data. Grow, never shrink: steady drawing allocates nothing.
  auto upload = [](GLenum target, std::size_t& capacity, const void* src, std::size_t size) {
    // From a capacity of 1000, a size of 800 keeps 1000, 1200 gives 2000 and 3000 gives 3000.
    capacity = std::max(size, size > capacity ? capacity * 2 : capacity);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(size), src);
  };
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  upload(GL_ARRAY_BUFFER, b.capacity, data, bytes);
  if (indices && indexCount > 0)
    upload(GL_ELEMENT_ARRAY_BUFFER, b.indexCapacity, indices, indexCount * sizeof(std::uint32_t));
}

// Called by each world unit and by the screen UI, but uploads just when the renderer object or its
// revision differs from last time. Screen and world vertices go up together.
void GlRenderBackend::UploadUi(const UiRenderer& ui) {
  if (uploadedUi_ == &ui && uploadedRevision_ == ui.revision()) return;
  uploadedUi_ = &ui;
  uploadedRevision_ = ui.revision();
  UploadVertices(screenUi_, ui.vertices().data(), ui.vertices().size() * sizeof(UiVertex), 2, ui.indices().data(),
                 ui.indices().size());
  UploadVertices(worldUi_, ui.worldVertices().data(), ui.worldVertices().size() * sizeof(UiWorldVertex), 3,
                 ui.worldIndices().data(), ui.worldIndices().size());
}

// Applies what differs from the batch before. False means the texture could not be bound and the
// batch must be skipped; the state is then marked unknown, so the next batch sets everything
// afresh.
bool GlRenderBackend::SetUiState(const UiBatch& b) {
  UiState& s = uiState_;
  // Compares the texture's address, not its contents; BeginUi marks the state unknown, so each UI
  // stretch still passes through TextureId and picks up changed pixels.
  if (!s.known || s.texture != b.texture) {
    const bool alphaTexture = b.texture && b.texture->format == TextureFormat::Alpha8;
    glUniform1f(uiAlphaTexture_, alphaTexture ? 1.f : 0.f);
    glActiveTexture(GL_TEXTURE0);
    if (!TextureId(b.texture ? b.texture : Texture2D::White()->data().get(), false, true)) {
      s.known = false;
      return false;
    }
  }
  if (!s.known || s.stencil != b.stencil || s.stencilDepth != b.stencilDepth || s.colorWrite != b.colorWrite)
    ApplyStencil(b);
  // The box is sent again after an unclipped batch even if unchanged, because s.scissor is also
  // overwritten by batches that never reached glScissor.
  if (b.clipped) {
    if (!s.known || !s.clipped) glEnable(GL_SCISSOR_TEST);
    if (!s.known || !s.clipped || !std::equal(b.scissor, b.scissor + 4, s.scissor))
      glScissor(b.scissor[0], b.scissor[1], b.scissor[2], b.scissor[3]);
  } else if (!s.known || s.clipped) {
    glDisable(GL_SCISSOR_TEST);
  }
  s.known = true;
  s.texture = b.texture;
  s.clipped = b.clipped;
  s.stencil = b.stencil;
  s.stencilDepth = b.stencilDepth;
  s.colorWrite = b.colorWrite;
  std::copy(b.scissor, b.scissor + 4, s.scissor);
  return true;
}

// The caller must have bound the vertex array holding the batch's indices. UI draws are not
// counted in drawCalls_.
void GlRenderBackend::DrawUiBatch(const UiBatch& b) {
  if (!SetUiState(b)) return;
  glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
}

// Blended, no depth, no culling: the state every UI and debug draw starts from.
unsigned GlRenderBackend::BeginUi(int program) {
  ForgetState();  // the UI sets its own program, blending and culling
  uiState_.known = false;
  unsigned prog = Program(program);
  if (!prog) return 0;
  glUseProgram(prog);
  uiAlphaTexture_ = ProgramTable()[prog].alphaTexture;
  // SetUiState binds its textures on unit 0, which the sampler must match.
  glUniform1i(glGetUniformLocation(prog, "uTex"), 0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The screen program runs outside Draw, so it binds the target and full viewport itself. World
  // canvases are drawn in the middle of a pass and keep the camera's viewport and depth test.
  if (program == kScreenUiProgram) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, targetW_, targetH_);
    glUniform2f(glGetUniformLocation(prog, "uTarget"), static_cast<float>(targetW_), static_cast<float>(targetH_));
    glDisable(GL_DEPTH_TEST);
  }
  return prog;
}

// Prepares the shared target, at its present size, for another renderer to draw into.
void GlRenderBackend::BindTarget() {
  SDL_GL_MakeCurrent(window_, context_);
  EnsureTarget(targetW_, targetH_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, targetW_, targetH_);
  uiState_.known = false;  // the other renderer leaves its own state
}

// Undoes masks and clipping, which would otherwise cut into the scene items or clears that follow.
void GlRenderBackend::EndUi() {
  ResetStencil();
  glDisable(GL_SCISSOR_TEST);
  uiState_.known = false;
}

// Draws one canvas's batches in the middle of a pass. BeginUi forgets the remembered scene state,
// so the next scene item sets up its program, blending and culling again.
void GlRenderBackend::DrawWorldUi(const CameraPass& pass, const UiRenderer& ui, int unit) {
  UploadUi(ui);
  unsigned prog = BeginUi(kWorldUiProgram);
  if (!prog) return;
  const Matrix4x4 vp = pass.projection * pass.view;
  glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProj"), 1, GL_FALSE, &vp[0][0]);
  glEnable(GL_DEPTH_TEST);  // tested against the scene, written by nothing
  glDepthMask(GL_FALSE);
  // Without a camera the mask has every bit set, so each layer is drawn. A batch on layer 5 needs
  // bit 5, and the & 31 keeps the shift within 32 bits.
  const std::int32_t mask = pass.camera ? pass.camera->cullingMask : -1;
  glBindVertexArray(worldUi_.vao);
  for (const UiBatch& b : ui.batches())
    if (b.world && b.canvas == unit && (mask & (1 << (b.layer & 31)))) DrawUiBatch(b);
  EndUi();
}

void GlRenderBackend::DrawUi(const UiRenderer& ui) {
  UploadUi(ui);
  unsigned prog = BeginUi(kScreenUiProgram);
  if (!prog) return;
  glBindVertexArray(screenUi_.vao);
  for (const UiBatch& b : ui.batches())
    if (!b.world) DrawUiBatch(b);
  EndUi();
}

// Draws a plain triangle list of `count` vertices, without indices, over the target at once.
// `scissor` is four numbers in glScissor's order (x, y, width, height), or null for no clipping.
void GlRenderBackend::DrawScreenTriangles(const UiVertex* vertices, int count, const TextureData* texture,
                                          const int* scissor) {
  if (count <= 0) return;
  unsigned prog = BeginUi(kScreenUiProgram);
  if (!prog) return;
  UploadVertices(debugUi_, vertices, static_cast<std::size_t>(count) * sizeof(UiVertex), 2);
  UiBatch b;
  b.texture = texture;
  b.clipped = scissor != nullptr;
  if (scissor) std::copy(scissor, scissor + 4, b.scissor);
  glBindVertexArray(debugUi_.vao);
  if (SetUiState(b)) glDrawArrays(GL_TRIANGLES, 0, count);
  EndUi();
}

// Shows the finished target in the window. Offscreen runs stop here and leave the picture for
// ReadPixels.
void GlRenderBackend::EndFrame() {
  if (offscreen_) return;
  int ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &ww, &wh);
  // Letterbox: the whole target, as large as fits, centred.
  float scale = std::min(static_cast<float>(ww) / targetW_, static_cast<float>(wh) / targetH_);
  // A 1080 x 1920 target in a 1000 x 960 window has scale min(0.93, 0.5) = 0.5: it becomes 540 x
  // 960, with bars of 230 at the left and right.
  int dw = static_cast<int>(targetW_ * scale), dh = static_cast<int>(targetH_ * scale);
  int dx = (ww - dw) / 2, dy = (wh - dh) / 2;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  // Paints the bars around the picture, which the blit does not reach.
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // Linear filtering is allowed because colour alone is copied; GL rejects it for depth or
  // stencil.
  glBlitFramebuffer(0, 0, targetW_, targetH_, dx, dy, dx + dw, dy + dh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  SDL_GL_SwapWindow(window_);
}

// Blocks until the GPU has completed all commands issued so far.
void GlRenderBackend::Finish() {
  SDL_GL_MakeCurrent(window_, context_);
  glFinish();
}

// Copies the target out as tightly packed RGBA, whatever the window shows, and waits for pending
// drawing to complete. Returns false, leaving the outputs as they were, when no target exists.
bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!fbo_) return false;
  SDL_GL_MakeCurrent(window_, context_);
  width = targetW_;
  height = targetH_;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> raw(row * height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL reads bottom row first; images store the top row first.
  rgba.resize(raw.size());
  for (int y = 0; y < height; ++y) std::copy_n(raw.data() + row * (height - 1 - y), row, rgba.data() + row * y);
  return true;
}

}  // namespace eng
