/*
 * Sets up a window, a GL 3.3 core context, a sound context and one textured-quad pipeline, then
 * draws and swaps frames with plain SDL and GL calls. The constructor runs the opening steps, and
 * the destructor releases whatever handles they made. PresentQuads works on the program, vertex
 * array and buffers that the pipeline step left bound, so it needs an object that is ready and a
 * context whose bindings are unchanged.
 */
#include "benchmarks/bare/QCBarePeer.h"

#include <AL/alc.h>
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// Logical pixels (y down) to clip space, textured and modulated by the vertex colour.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
out vec4 vertexColour;
out vec2 vertexTexCoord;
void main() {
    gl_Position = vec4(position.x / 512.0 - 1.0, 1.0 - position.y / 384.0, 0.0, 1.0);
    vertexColour = colour;
    vertexTexCoord = texCoord;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D picture;
out vec4 fragmentColour;
void main() {
    fragmentColour = vertexColour * texture(picture, vertexTexCoord);
}
)";

// A failed compile is only reported here. The shader is returned all the same, and the failure
// then reaches the caller as a failed link in BuildQuadPipeline.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) std::fprintf(stderr, "bare peer: a shader did not compile\n");
    return shader;
}
}  // namespace

// Order matters: the context needs the window and the pipeline needs the context. The chain stops
// at the first failure, leaving later members null or zero for the destructor.
QCBarePeer::QCBarePeer() { ready = OpenWindow() && OpenContext() && OpenSound() && BuildQuadPipeline(); }

QCBarePeer::~QCBarePeer() {
    if (soundDevice) {
        alcMakeContextCurrent(nullptr);
        if (soundContext) alcDestroyContext(static_cast<ALCcontext*>(soundContext));
        alcCloseDevice(static_cast<ALCdevice*>(soundDevice));
    }
    // GL objects go while their context still exists. If the pipeline was not built, their names
    // are still 0, which GL ignores on deletion.
    if (context) {
        glDeleteTextures(2, textures);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
}

bool QCBarePeer::OpenWindow() {
    if (SDL_InitSubSystem(kSubsystems) != 0) return false;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow("bare peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) return false;
    SDL_StopTextInput();
    SDL_ShowWindow(window);
    return true;
}

bool QCBarePeer::OpenContext() {
    SDL_GLContext created = SDL_GL_CreateContext(window);
    if (!created) return false;
    context = created;
    if (epoxy_gl_version() < 33) return false;
    SDL_GL_SetSwapInterval(1);
    // The vertex shader's 512 and 384 are half of this size: pixel (1024, 768) becomes clip (1,
    // -1). A new size must change both.
    glViewport(0, 0, kWidth, kHeight);
    return true;
}

bool QCBarePeer::OpenSound() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    soundDevice = device;
    ALCcontext* created = alcCreateContext(device, nullptr);
    if (!created) return false;
    soundContext = created;
    return alcMakeContextCurrent(created) == ALC_TRUE;
}

bool QCBarePeer::BuildQuadPipeline() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array records this binding, so it must be bound first. PresentQuads relies on
    // both buffers staying bound and does not bind them again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QS_VERTEX), reinterpret_cast<const void*>(offsetof(QS_VERTEX, x)));
    glEnableVertexAttribArray(1);
    // GL_BGRA reads the four bytes as blue, green, red, alpha and requires normalised values here:
    // 255 arrives as 1.0.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QS_VERTEX),
                          reinterpret_cast<const void*>(offsetof(QS_VERTEX, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QS_VERTEX), reinterpret_cast<const void*>(offsetof(QS_VERTEX, u)));

    // All zero, so the fragment shader's alpha is 0 and blending leaves the background unchanged,
    // though the quads are still drawn.
    const std::vector<uint8_t> blank(static_cast<size_t>(kQuadSize) * kQuadSize * 4, 0);
    glGenTextures(2, textures);
    glActiveTexture(GL_TEXTURE0);
    for (GLuint name : textures) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kQuadSize, kQuadSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, blank.data());
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return glGetError() == GL_NO_ERROR;
}

void QCBarePeer::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

void QCBarePeer::Present() {
    SDL_GL_SwapWindow(window);
    // As the engine does: an offscreen surface's swap sends nothing on its way.
    glFlush();
}

void QCBarePeer::PresentCleared() {
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Present();
}

void QCBarePeer::PresentQuads(int quads, int draws) {
    // 16-bit indices reach 16,384 quads.
    const size_t count = static_cast<size_t>(quads < 0 ? 0 : quads > 16384 ? 16384 : quads);
    // A repeated count reuses the arrays, so the matrix work and any growth fall on the first call
    // with that count.
    if (vertices.size() != count * 4) {
        vertices.resize(count * 4);
        indices.resize(count * 6);
        QS_VERTEX quad[4];
        QOR::Bench::BenchmarkQuad(quad);
        for (size_t i = 0; i < count; ++i) {
            QS_MATRIX model{};
            model.m[0][0] = model.m[1][1] = model.m[2][2] = model.m[3][3] = 1.0f;
            // Quad 250 goes to x 500, y 14. Row 110 starts at y 770, so quads from 11,000 on lie
            // below the window.
            model.m[3][0] = static_cast<float>(i % 100) * 10.0f;
            model.m[3][1] = static_cast<float>(i / 100) * 7.0f;
            // The last possible quad, 16383, has base 65532 and top index 65535, the largest that
            // 16 bits hold.
            QOR::Bench::WriteQuad(model, quad, &vertices[i * 4], &indices[i * 6], static_cast<uint16_t>(i * 4));
        }
    }
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QS_VERTEX)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STREAM_DRAW);
    const size_t calls = static_cast<size_t>(std::clamp(draws, 1, std::max(quads, 1)));
    for (size_t call = 0; call < calls; ++call) {
        // Multiplying before dividing spreads the remainder, and applying the 6 last keeps the
        // cuts between quads: 10 quads in 3 calls give 3, 3 and 4, starting at indices 0, 18 and
        // 36.
        const size_t first = count * call / calls * 6;
        const size_t end = count * (call + 1) / calls * 6;
        glBindTexture(GL_TEXTURE_2D, textures[call % 2]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(first * sizeof(uint16_t)));
    }
    Present();
}

void QCBarePeer::Finish() { glFinish(); }

namespace QOR::Bench {
// Corners run clockwise from the upper left, matching the 0 1 2, 0 2 3 split in WriteQuad. Corner
// 2 is at (32, 32) with texture coordinates (1, 1).
void BenchmarkQuad(QS_VERTEX (&quad)[4]) {
    const float size = static_cast<float>(QCBarePeer::kQuadSize);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        quad[i] = {corners[i][0] * size, corners[i][1] * size, 0, 0, 0, 0, 0xFFFFFFFF, corners[i][0], corners[i][1]};
}
}  // namespace QOR::Bench
