#include "engine/render/gl/gl_renderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/coverage.h"
#include "engine/render/occlusion.h"

namespace ff {

namespace {

// Two position floats, four colour bytes and two texture floats make 8 + 4 + 8 = 20. Padding or a
// new field would change the stride the attribute pointers are built on.
static_assert(sizeof(Vertex) == 20, "vertices are uploaded as they are");

// Both programs are linked with these same locations, so one set of attribute pointers serves them
// both.
constexpr GLuint kPosAttr = 0, kColorAttr = 1, kUvAttr = 2;
constexpr size_t kMaxBatchVertices = 65535;  // 16-bit indices
// Every batch streams into one vertex buffer and one index buffer, used as
// rings: each batch is written after the one before, and when they are full
// they are orphaned (fresh storage, so nothing the GL may still be reading
// is overwritten) and filled again from the start. Indices address the
// buffer directly, so the attribute pointers never move.
constexpr size_t kStreamVertices = 65536;
// Quads need 6 indices for 4 vertices, so they run out of vertices first: 16384 quads fill the
// vertex buffer and take 98304 of the 196608 indices.
constexpr size_t kStreamIndices = kStreamVertices * 3;

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec4 u_proj;
varying lowp vec4 v_color;
varying highp vec2 v_uv;
void main() {
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
  v_color = a_color;
  v_uv = a_uv;
}
)";

// Premultiplied vertex colour times premultiplied texel.
const char* kTexturedShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
varying lowp vec4 v_color;
varying vec2 v_uv;
void main() {
  gl_FragColor = v_color * texture2D(u_tex, v_uv);
}
)";

// Clip masks keep only the fragments opaque enough to count; colour writes are
// off while it runs, so only the stencil sees them.
const char* kMaskShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
uniform float u_threshold;
varying lowp vec4 v_color;
varying vec2 v_uv;
void main() {
  vec4 c = v_color * texture2D(u_tex, v_uv);
  if (c.a <= u_threshold) discard;
  gl_FragColor = c;
}
)";

void glWarn(const std::string& text) {
  std::fprintf(stderr, "GlRenderer: %s\n", text.c_str());
}

// A shader that fails to compile is reported and its name is returned all the same; the link that
// follows then fails and is reported too.
GLuint compileShader(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glWarn(std::string("shader does not compile: ") + log);
  }
  return shader;
}

struct Program {
  GLuint id = 0;
  // A location stays -1 when the program has no such uniform, as with the threshold in the
  // textured program; GL ignores a set to -1.
  GLint proj = -1, tex = -1, threshold = -1;
  // The uniforms as last set, so a batch sets only what changed.
  float projSet[4] = {0, 0, 0, 0};
  // Lies outside the 0..1 of real thresholds, so the first mask batch sets the uniform. The zeros
  // in projSet work the same way, since a real projection ends in -1, -1.
  float thresholdSet = -1;
};

Program linkProgram(const char* fragmentSource) {
  GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
  Program p;
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  // Locations bound here take effect at the next link, so these calls must come before
  // glLinkProgram.
  glBindAttribLocation(p.id, kPosAttr, "a_pos");
  glBindAttribLocation(p.id, kColorAttr, "a_color");
  glBindAttribLocation(p.id, kUvAttr, "a_uv");
  glLinkProgram(p.id);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    glWarn(std::string("program does not link: ") + log);
  }
  // The program keeps its attached shaders alive; GL frees them together with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  p.proj = glGetUniformLocation(p.id, "u_proj");
  p.tex = glGetUniformLocation(p.id, "u_tex");
  p.threshold = glGetUniformLocation(p.id, "u_threshold");
  // glUniform1i writes to the program in use, so it has to be made current first. The sampler
  // stays on unit 0, the one unit used here.
  glUseProgram(p.id);
  glUniform1i(p.tex, 0);
  return p;
}

GLint glFilter(TextureFilter f) {
  return f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

// Matches whole words of the space-separated list. A plain substring search would also accept a
// longer extension name that merely begins with the wanted one, so the characters before and after
// each hit are checked.
bool hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(all, name); p; p = std::strstr(p + n, name)) {
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}

// Leaves the new texture bound.
GLuint makeTexture(int w, int h, const uint8_t* rgba, TextureFilter filter) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Non-power-of-two textures in ES 2 need clamping and no mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(filter));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

}  // namespace

// Reads from whichever framebuffer is bound, and returns the picture with its top row first. A
// width or height of zero or less gives an empty image without a GL call.
Image readFramebufferPixels(int x, int y, int w, int h) {
  Image img;
  if (w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w) * h * 4);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  // GL reads bottom row first.
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> row(stride);
  // Swaps rows from the outside in and leaves the middle one of an odd height alone: with h = 5,
  // rows 0 and 4 and rows 1 and 3 change places.
  for (int r = 0; r < h / 2; ++r) {
    uint8_t* a = img.pixels.data() + stride * r;
    uint8_t* b = img.pixels.data() + stride * (h - 1 - r);
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
  return img;
}

struct GlRenderer::State {
  enum class Mode { Draw, Mask };

  // What is being drawn into: the frame or a canvas.
  struct Surface {
    GLuint fbo = 0;
    int width = 0, height = 0;
    Size design;
    int clipDepth = 0;  // stencil value inside every active clip
    Mode mode = Mode::Draw;
    float threshold = 0;
    std::vector<Box> clipBounds;  // per clip level: the box its stencil marks lie in
    Box maskBox;                  // of the clip mask being drawn
  };

  // Only one of depthStencil and stencil is created for a canvas. The other stays 0, a name that
  // GL ignores on deletion, so both are deleted without asking.
  struct Target {
    GLuint fbo = 0, texture = 0, depthStencil = 0, stencil = 0;
    int width = 0, height = 0;
    bool stencilClear = false;  // no clip marks left in its stencil
  };

  GLuint frameFbo = 0;
  Program textured, mask;
  GLuint vbo = 0, ibo = 0, white = 0;
  bool packedDepthStencil = false;

  // The draws of the current surface since its state last changed, until
  // the cull step hands on what shows of them.
  Occlusion pending;
  const Occlusion::Emit emitDraw = [this](uint32_t tex, BlendFunc blend, const Vertex* v, size_t nv,
                                          const uint16_t* idx, size_t ni) {
    append(tex, blend, v, nv, idx, ni);
    if (stack.empty()) frameCoverage.addTriangles(v, idx, ni);
  };

  // The batch being gathered, its indices already counting from the start
  // of the stream buffer.
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;
  GLuint batchTexture = 0;
  BlendFunc batchBlend;
  size_t streamedVertices = 0, streamedIndices = 0;  // in the buffers since orphaning

  // GL state as last set, so that consecutive batches repeat nothing.
  GLuint boundProgram = 0, boundTexture = 0;
  BlendFunc boundBlend{blend::kZero, blend::kZero};

  Surface current;
  std::vector<Surface> stack;
  std::unordered_map<TargetId, Target> targets;
  struct TextureInfo {
    int width = 0, height = 0;
    TextureFilter filter = TextureFilter::Linear;
  };
  std::unordered_map<GLuint, TextureInfo> textures;

  // The frame's clear waits for its first draws: a frame that an opaque
  // picture covers whole needs none, and its stencil is cleared only for
  // the first clip that marks it.
  bool colorClearPending = false, stencilClearPending = false;
  Color4F frameClear;

  int drawCalls = 0, quads = 0;
  Coverage frameCoverage;  // of the draws into the frame, not into canvases
  FrameStats last;
  bool lost = false;
  int maxTextureSide = kMaxPictureSide;  // the context's, asked once per context

  // Everything the renderer itself needs in a context: programs, buffers,
  // the white texture and the fixed GL state.
  void build() {
    textured = linkProgram(kTexturedShader);
    mask = linkProgram(kMaskShader);
    packedDepthStencil = hasExtension("GL_OES_packed_depth_stencil");

    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    // Both buffers stay bound from here on: orphanStream(), the attribute pointers and the uploads
    // in flush() all address whatever is bound.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    orphanStream();
    glEnableVertexAttribArray(kPosAttr);
    glEnableVertexAttribArray(kColorAttr);
    glEnableVertexAttribArray(kUvAttr);
    glVertexAttribPointer(kPosAttr, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColorAttr, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kUvAttr, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));

    // Stands in for texture id 0: white times the vertex colour is the vertex colour, so
    // untextured shapes use the same shader and batches.
    const uint8_t opaque[4] = {255, 255, 255, 255};
    white = makeTexture(1, 1, opaque, TextureFilter::Nearest);
    boundTexture = white;
    boundProgram = mask.id;  // linking left the last program in use
    // GL itself starts with ONE, ZERO. Recording a different pair makes the first batch that uses
    // ONE, ZERO or another ordinary blend set it explicitly.
    boundBlend = BlendFunc{blend::kZero, blend::kZero};

    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // RGBA rows are w * 4 bytes, already a multiple of 4, so this alignment adds no padding to
    // uploads or to readFramebufferPixels().
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    maxTextureSide = side > 0 ? side : kMaxPictureSide;

    // Until the first beginFrame the surface takes its size from the context's viewport.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    stack.clear();
    current = Surface{};
    current.fbo = frameFbo;
    current.width = viewport[2];
    current.height = viewport[3];
    current.design = Size(static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    lost = false;
  }

  // Drops every GL name without a GL call: they died with their context.
  void forget() {
    targets.clear();
    textures.clear();
    vertices.clear();
    indices.clear();
    pending.clear();
    stack.clear();
    current = Surface{};
    textured = mask = Program{};
    vbo = ibo = white = batchTexture = 0;
    boundProgram = boundTexture = 0;
    streamedVertices = streamedIndices = 0;
    lost = true;
  }

  // Fresh storage for the stream buffers: the GL may still be drawing from
  // the old one, which it then lets go by itself.
  void orphanStream() {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStreamVertices * sizeof(Vertex)),
                 nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(kStreamIndices * sizeof(uint16_t)), nullptr,
                 GL_STREAM_DRAW);
    streamedVertices = streamedIndices = 0;
  }

  void useTexture(GLuint id) {
    if (id == boundTexture) return;
    glBindTexture(GL_TEXTURE_2D, id);
    boundTexture = id;
  }

  void useProgram(Program& p) {
    // The program must be in use before its uniforms are set below, because glUniform calls write
    // to the current program.
    if (p.id != boundProgram) {
      glUseProgram(p.id);
      boundProgram = p.id;
    }
    // Maps design units to GL's -1..1 with the origin at the bottom left. For a width of 800 the
    // factor is 0.0025, so x = 0 gives -1, 400 gives 0 and 800 gives 1.
    const float proj[4] = {2.0f / current.design.width, 2.0f / current.design.height, -1.0f, -1.0f};
    if (std::memcmp(proj, p.projSet, sizeof proj) != 0) {
      glUniform4fv(p.proj, 1, proj);
      std::memcpy(p.projSet, proj, sizeof proj);
    }
    if (&p == &mask && p.thresholdSet != current.threshold) {
      glUniform1f(p.threshold, current.threshold);
      p.thresholdSet = current.threshold;
    }
  }

  void useBlend(BlendFunc b) {
    if (b == boundBlend) return;
    if (b == kBlendOpaque) {
      glDisable(GL_BLEND);
    } else {
      if (boundBlend == kBlendOpaque) glEnable(GL_BLEND);
      glBlendFunc(b.src, b.dst);
    }
    boundBlend = b;
  }

  bool drawingFrame() const { return stack.empty() && current.fbo == frameFbo; }

  // Clears what the frame's draws so far have left to clear.
  void settleClear() {
    if (!colorClearPending || !drawingFrame()) return;
    glClearColor(frameClear.r * frameClear.a, frameClear.g * frameClear.a,
                 frameClear.b * frameClear.a, frameClear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    colorClearPending = false;
  }

  void settleStencil() {
    if (!stencilClearPending || !drawingFrame()) return;
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    stencilClearPending = false;
  }

  GLuint resolve(TextureId id) const { return id == 0 ? white : id; }

  void bindSurface() {
    // Puts back everything that belongs to a surface, clip state included, so callers that bound
    // another framebuffer or changed the colour mask end with this.
    glBindFramebuffer(GL_FRAMEBUFFER, current.fbo);
    glViewport(0, 0, current.width, current.height);
    applyStencilState();
  }

  // Stencil, colour mask and nothing else follow from the surface's clip state.
  void applyStencilState() {
    glStencilMask(0xFF);
    if (current.mode == Mode::Mask) {
      glEnable(GL_STENCIL_TEST);
      // Marks only pixels already inside every outer clip, raising them from clipDepth to
      // clipDepth + 1. Where stencil shapes overlap, the second finds the raised value, fails the
      // test and does not count twice. Fragments discarded by the mask shader never reach the
      // stencil.
      glStencilFunc(GL_EQUAL, current.clipDepth, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      return;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (current.clipDepth == 0) {
      glDisable(GL_STENCIL_TEST);
      return;
    }
    glEnable(GL_STENCIL_TEST);
    // Content shows where the stencil equals the depth exactly, and leaves the marks untouched for
    // what is drawn next.
    glStencilFunc(GL_EQUAL, current.clipDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }

  void append(GLuint tex, BlendFunc blend, const Vertex* v, size_t nv, const uint16_t* idx,
              size_t ni) {
    if (nv == 0 || ni == 0) return;
    const std::optional<BlendFunc> joined =
        vertices.empty() ? std::optional<BlendFunc>() : sharedBlend(batchBlend, blend);
    if (!vertices.empty() && (tex != batchTexture || !joined)) flushBatch();
    if (!vertices.empty()) blend = *joined;
    if (streamedVertices + vertices.size() + nv > kStreamVertices ||
        streamedIndices + indices.size() + ni > kStreamIndices) {
      flushBatch();
      orphanStream();
    }
    batchTexture = tex;
    batchBlend = blend;
    const size_t base = streamedVertices + vertices.size();
    vertices.insert(vertices.end(), v, v + nv);
    for (size_t i = 0; i < ni; ++i) indices.push_back(static_cast<uint16_t>(base + idx[i]));
  }

  Box clipBound() const {
    constexpr float far = std::numeric_limits<float>::infinity();
    return current.clipBounds.empty() ? Box{-far, -far, far, far} : current.clipBounds.back();
  }

  // A draw into the current surface waits in `pending` for the cull step.
  void record(GLuint tex, BlendFunc blend, const Vertex* v, size_t nv, const uint16_t* idx,
              size_t ni, bool quad) {
    if (pending.empty()) {
      const Occlusion::Culling culling = current.mode == Mode::Mask ? Occlusion::Culling::None
                                         : current.clipDepth > 0    ? Occlusion::Culling::Bound
                                                                    : Occlusion::Culling::Hidden;
      pending.start(current.design, culling, clipBound());
    }
    if (current.mode == Mode::Mask) {
      const Box b = Box::of(v, nv);
      Box& m = current.maskBox;
      m = {std::min(m.x0, b.x0), std::min(m.y0, b.y0), std::max(m.x1, b.x1), std::max(m.y1, b.y1)};
    }
    pending.add(tex, blend, v, nv, idx, ni, quad);
  }

  // Draws what shows of the pending draws; the frame's clear goes first,
  // unless an opaque quad among them covers the frame.
  void flush() {
    if (!pending.empty()) {
      if (colorClearPending && drawingFrame() && pending.coversSurface()) {
        colorClearPending = false;
      }
      settleClear();
      pending.drain(emitDraw);
    }
    flushBatch();
  }

  // Draws between two texture changes see the texture as it was when they
  // were drawn.
  void settleTexture(GLuint id) {
    if (pending.uses(id)) {
      flush();
    } else if (id == batchTexture) {
      flushBatch();
    }
  }

  void flushBatch() {
    if (indices.empty()) {
      vertices.clear();
      return;
    }
    useProgram(current.mode == Mode::Mask ? mask : textured);
    useTexture(batchTexture);
    useBlend(batchBlend);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(streamedVertices * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLintptr>(streamedIndices * sizeof(uint16_t)),
                    static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(streamedIndices * sizeof(uint16_t)));
    ++drawCalls;
    streamedVertices += vertices.size();
    streamedIndices += indices.size();
    vertices.clear();
    indices.clear();
  }

  // A canvas whose stencil holds no clip marks is begun without clearing
  // it: a full stencil clear is costly on software renderers, and the brush
  // begins its canvas on every finger move.
  // A canvas gets its stencil when something is first clipped in it: most
  // canvases (the colouring's paint) never clip, and a stencil costs as
  // much memory as the canvas's colours.
  void giveCanvasStencil() {
    auto it = targets.find(current.fbo);
    if (it == targets.end() || it->second.depthStencil || it->second.stencil) return;
    Target& t = it->second;
    if (packedDepthStencil) {
      glGenRenderbuffers(1, &t.depthStencil);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, t.width, t.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                t.depthStencil);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                t.depthStencil);
    } else {
      // Plain ES 2: a stencil-only attachment is what clipping needs.
      glGenRenderbuffers(1, &t.stencil);
      glBindRenderbuffer(GL_RENDERBUFFER, t.stencil);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, t.width, t.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
    }
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    t.stencilClear = true;
  }

  // A canvas whose stencil holds no clip marks is begun without clearing
  // it: a full stencil clear is costly on software renderers, and the brush
  // begins its canvas on every finger move.
  void setCanvasStencilClear(bool clear) {
    // The frame's own framebuffer is not among the targets, so nothing is recorded for it.
    if (auto it = targets.find(current.fbo); it != targets.end()) it->second.stencilClear = clear;
  }

  // Covers the whole surface with stencil writes only; used to leave a
  // nested clip level.
  void stencilCover(GLenum passOp) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, current.clipDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, passOp);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const float w = current.design.width, h = current.design.height;
    const Vertex v[4] = {
        {{0, 0}, {}, 0, 0}, {{w, 0}, {}, 0, 0}, {{0, h}, {}, 0, 0}, {{w, h}, {}, 0, 0}};
    const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    append(white, kBlendPremultiplied, v, 4, idx, 6);
    flushBatch();
  }
};

GlRenderer::GlRenderer(uint32_t frameFramebuffer) : s_(std::make_unique<State>()) {
  s_->frameFbo = frameFramebuffer;
  s_->build();
}

int GlRenderer::maxTextureSize() const {
  return s_->maxTextureSide;
}

GlRenderer::~GlRenderer() {
  if (s_->lost) return;  // nothing of ours is left in a lost context
  for (auto& [id, t] : s_->targets) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.texture);
    glDeleteRenderbuffers(1, &t.depthStencil);
    glDeleteRenderbuffers(1, &t.stencil);
  }
  for (const auto& [t, info] : s_->textures) glDeleteTextures(1, &t);
  glDeleteTextures(1, &s_->white);
  glDeleteBuffers(1, &s_->vbo);
  glDeleteBuffers(1, &s_->ibo);
  glDeleteProgram(s_->textured.id);
  glDeleteProgram(s_->mask.id);
}

void GlRenderer::contextLost() {
  s_->forget();
}

void GlRenderer::contextRestored() {
  s_->forget();  // a context replaced without a word about the loss is lost too
  s_->build();
}

TextureId GlRenderer::createTexture(int w, int h, const uint8_t* rgba, TextureFilter filter) {
  const GLuint id = makeTexture(w, h, rgba, filter);
  s_->boundTexture = id;
  s_->textures[id] = State::TextureInfo{w, h, filter};
  return id;
}

void GlRenderer::updateTexture(TextureId id, int w, int h, const uint8_t* rgba) {
  s_->settleTexture(id);
  s_->useTexture(id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (auto it = s_->textures.find(id); it != s_->textures.end()) {
    it->second.width = w;
    it->second.height = h;
  }
}

void GlRenderer::updateTextureRegion(TextureId id, int x, int y, int w, int h,
                                     const uint8_t* rgba) {
  s_->settleTexture(id);
  s_->useTexture(id);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlRenderer::setTextureFilter(TextureId id, TextureFilter filter) {
  s_->settleTexture(id);
  s_->useTexture(id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(filter));
  if (auto it = s_->textures.find(id); it != s_->textures.end()) it->second.filter = filter;
}

TextureId GlRenderer::growTexture(TextureId id, int w, int h) {
  auto it = s_->textures.find(id);
  if (it == s_->textures.end()) return createTexture(w, h, nullptr, TextureFilter::Linear);
  const State::TextureInfo old = it->second;
  s_->settleTexture(id);
  const TextureId grown = createTexture(w, h, nullptr, old.filter);
  // The old pixels are copied on the GL's side, through a framebuffer
  // that shows the old texture.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, std::min(old.width, w),
                      std::min(old.height, h));
  glDeleteFramebuffers(1, &fbo);
  destroyTexture(id);
  s_->bindSurface();
  return grown;
}

void GlRenderer::destroyTexture(TextureId id) {
  if (s_->textures.erase(id) == 0) return;
  s_->settleTexture(id);
  if (id == s_->boundTexture) s_->boundTexture = 0;  // deleting unbinds it
  glDeleteTextures(1, &id);
}

void GlRenderer::beginFrame(int pixelW, int pixelH, Size design, Color4F clear) {
  s_->flush();
  s_->stack.clear();
  s_->current =
      State::Surface{s_->frameFbo, pixelW, pixelH, design, 0, State::Mode::Draw, 0, {}, {}};
  s_->bindSurface();
  s_->frameClear = clear;
  s_->colorClearPending = s_->stencilClearPending = true;
  s_->drawCalls = 0;
  s_->quads = 0;
  s_->frameCoverage = Coverage(pixelW, pixelH, design);
}

void GlRenderer::endFrame() {
  s_->flush();
  s_->settleClear();
  int64_t bytes = 0;
  for (const auto& [id, t] : s_->textures) bytes += pixelBytes(t.width, t.height);
  for (const auto& [id, t] : s_->targets) bytes += pixelBytes(t.width, t.height);
  s_->last = FrameStats{s_->drawCalls, s_->quads, bytes, s_->frameCoverage.pixels()};
}

void GlRenderer::drawQuad(TextureId tex, BlendFunc blend, const Quad& q) {
  static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
  s_->record(s_->resolve(tex), blend, &q.bl, 4, kQuadIndices, 6, true);
  ++s_->quads;
}

void GlRenderer::drawTriangles(TextureId tex, BlendFunc blend, const Vertex* v, size_t nv,
                               const uint16_t* idx, size_t ni) {
  if (nv > kMaxBatchVertices || ni > kStreamIndices) {
    glWarn("a triangle mesh of more than 65535 vertices or 196608 indices is not drawn");
    return;
  }
  s_->record(s_->resolve(tex), blend, v, nv, idx, ni, false);
  s_->quads += static_cast<int>(ni / 6);
}

void GlRenderer::flush() {
  s_->flush();
}

TargetId GlRenderer::createTarget(int w, int h, TextureId* colorTexture) {
  s_->flush();
  s_->settleClear();
  State::Target t;
  t.width = w > 0 ? w : 1;
  t.height = h > 0 ? h : 1;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  s_->boundTexture = t.texture;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glWarn("canvas framebuffer " + std::to_string(t.width) + "x" + std::to_string(t.height) +
           " is incomplete");
  }
  // A new canvas is transparent, not undefined.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  t.stencilClear = true;
  s_->targets[t.fbo] = t;
  s_->bindSurface();
  if (colorTexture) *colorTexture = t.texture;
  return t.fbo;
}

void GlRenderer::destroyTarget(TargetId id) {
  auto it = s_->targets.find(id);
  if (it == s_->targets.end()) return;
  State::Target& t = it->second;
  s_->settleTexture(t.texture);
  if (t.texture == s_->boundTexture) s_->boundTexture = 0;
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.texture);
  glDeleteRenderbuffers(1, &t.depthStencil);
  glDeleteRenderbuffers(1, &t.stencil);
  s_->targets.erase(it);
}

void GlRenderer::beginTarget(TargetId id, std::optional<Color4F> clear) {
  auto it = s_->targets.find(id);
  if (it == s_->targets.end()) {
    glWarn("beginTarget with an unknown canvas");
    return;
  }
  s_->flush();
  s_->settleClear();
  s_->stack.push_back(s_->current);
  State::Target& t = it->second;
  s_->current =
      State::Surface{t.fbo,    t.width,
                     t.height, Size(static_cast<float>(t.width), static_cast<float>(t.height)),
                     0,        State::Mode::Draw,
                     0,        {},
                     {}};
  s_->bindSurface();
  glClearStencil(0);
  GLbitfield bits = t.stencilClear ? 0 : GL_STENCIL_BUFFER_BIT;
  if (clear) {
    glClearColor(clear->r * clear->a, clear->g * clear->a, clear->b * clear->a, clear->a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (bits) glClear(bits);
  t.stencilClear = true;
}

void GlRenderer::endTarget() {
  if (s_->stack.empty()) {
    glWarn("endTarget without beginTarget");
    return;
  }
  s_->flush();
  s_->current = s_->stack.back();
  s_->stack.pop_back();
  s_->bindSurface();
}

void GlRenderer::clearTarget(TargetId id, Color4F color) {
  auto it = s_->targets.find(id);
  if (it == s_->targets.end()) return;
  s_->flush();
  s_->settleClear();
  glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  s_->bindSurface();
}

void GlRenderer::beginClipMask(float alphaThreshold) {
  s_->flush();
  s_->settleClear();
  s_->settleStencil();
  s_->giveCanvasStencil();
  s_->setCanvasStencilClear(false);
  s_->current.mode = State::Mode::Mask;
  s_->current.threshold = alphaThreshold;
  constexpr float far = std::numeric_limits<float>::infinity();
  s_->current.maskBox = Box{far, far, -far, -far};
  s_->applyStencilState();
}

void GlRenderer::beginClipContent() {
  s_->flush();
  if (s_->current.mode != State::Mode::Mask) return;
  s_->current.mode = State::Mode::Draw;
  ++s_->current.clipDepth;
  s_->current.clipBounds.push_back(s_->current.maskBox.intersection(s_->clipBound()));
  s_->applyStencilState();
}

void GlRenderer::endClip() {
  beginClipContent();  // a clip whose content never began still marked the stencil
  State::Surface& c = s_->current;
  if (c.clipDepth == 0) return;
  s_->flush();
  if (c.clipDepth == 1) {
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    s_->setCanvasStencilClear(true);
  } else {
    s_->stencilCover(GL_DECR);
  }
  --c.clipDepth;
  c.clipBounds.pop_back();
  s_->applyStencilState();
}

Image GlRenderer::readPixels(int x, int y, int w, int h) {
  s_->flush();
  s_->settleClear();
  return readFramebufferPixels(x, y, w, h);
}

FrameStats GlRenderer::lastFrameStats() const {
  return s_->last;
}

}  // namespace ff
