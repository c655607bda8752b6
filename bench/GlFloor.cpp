// The GL driver's floor: what a process holds that opens the runner's surface, compiles one
// shader and draws one textured quad for a few seconds of frames. The scene benchmark takes
// it off the game's peak RSS before comparing that with the textures held.
//
//     bench_gl_floor headless|window WxH [FRAMES]
//
// Prints one line: "floor: peak_rss_kb=N rss_kb=N".

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "surface/EglHeadlessSurface.h"
#include "surface/SdlWindowSurface.h"

namespace {

const char* kVertex = R"(
attribute vec2 a_position;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * 2.0 - 1.0, 0.0, 1.0);
    v_texCoord = a_position;
}
)";
const char* kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)";

GLuint compile(GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

/// "VmHWM" or "VmRSS" from /proc/self/status, in kB.
long statusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    }
    std::fclose(f);
    return kb;
}

void drawQuad(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc < 3 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: bench_gl_floor headless|window WxH [FRAMES]\n");
        return 2;
    }
    const bool window = std::string(argv[1]) == "window";
    const int frames = argc > 3 ? std::atoi(argv[3]) : 180;
    std::unique_ptr<engine::EglHeadlessSurface> headless;
    std::unique_ptr<engine::SdlWindowSurface> shown;
    if (window) {
        shown = engine::SdlWindowSurface::create("floor", width, height, false);
    } else {
        headless = engine::EglHeadlessSurface::create(width, height);
    }
    if (!shown && !headless) return 1;

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    glUseProgram(program);
    const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glEnableVertexAttribArray(0);
    // A small picture: the floor is the driver's, not a texture's.
    const std::vector<std::uint8_t> texel(64 * 64 * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());

    for (int frame = 0; frame < frames; ++frame) {
        drawQuad(width, height);
        if (shown) {
            shown->swap();
        } else {
            headless->flush();
            headless->waitForEarlierFrames();
        }
    }
    glFinish();
    std::printf("floor: peak_rss_kb=%ld rss_kb=%ld\n", statusKb("VmHWM"), statusKb("VmRSS"));
    return 0;
}
