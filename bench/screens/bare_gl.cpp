// The least a program on SDL2 and GL ES 2 keeps resident: an offscreen
// 1024 x 768 window with the same context the game asks for, a textured
// quad drawn and read back for a few frames, then its peak resident size.
// The yardstick of the game's memory on the same driver:
//
//   build/bin/ff_bare_gl     # prints "peak_rss_kb N"
#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

// The null length array tells GL that the source ends at its null character. Each call makes a new
// shader object for the caller to attach.
GLuint shader(GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

}  // namespace

int main() {
  // The driver is chosen inside SDL_Init, so the hint has to come first. Override priority makes
  // it win over an SDL_VIDEODRIVER environment variable.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  // SDL reads these attributes when it creates the window and context; set later, they would not
  // affect either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window =
      SDL_CreateWindow("bare", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  // A failed window gives a null context too, so one check covers both failures.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "GL: %s\n", SDL_GetError());
    return 1;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, shader(GL_VERTEX_SHADER,
                                 "attribute vec2 p; varying vec2 uv;"
                                 "void main() { uv = p * 0.5 + 0.5;"
                                 " gl_Position = vec4(p, 0.0, 1.0); }"));
  glAttachShader(program, shader(GL_FRAGMENT_SHADER,
                                 "precision mediump float; varying vec2 uv;"
                                 " uniform sampler2D t;"
                                 " void main() { gl_FragColor ="
                                 " texture2D(t, uv); }"));
  // An attribute binding takes effect at the next link, so this must precede glLinkProgram.
  // Location 0 is the index the vertex pointer uses.
  glBindAttribLocation(program, 0, "p");
  glLinkProgram(program);
  glUseProgram(program);
  const std::vector<uint8_t> pixels(64 * 64 * 4, 200);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter needs mipmaps. With only level 0 uploaded, the texture would be
  // incomplete without this line.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  // No buffer is bound, so GL reads the quad from this array at each draw; it must outlive the
  // loop.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
  glEnableVertexAttribArray(0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  uint8_t pixel[4];
  for (int frame = 0; frame < 60; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Reading a pixel back makes the driver finish the drawing before the frame goes on.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    SDL_GL_SwapWindow(window);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  // Alpha is cleared to 0 and the texture's is 200, so blending gives 200 + 0 = 200. A zero means
  // that no quad arrived, and the exit code reports failure.
  return pixel[3] == 0 ? 1 : 0;
}
