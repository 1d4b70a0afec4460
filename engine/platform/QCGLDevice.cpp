#include "engine/platform/QCGLDevice.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/QORLog.h"
#include "engine/platform/QS_IMAGE.h"

namespace {
constexpr GLuint kPosition = 0;
constexpr GLuint kColour = 1;
constexpr GLuint kTexCoord = 2;
constexpr GLuint kPointSize = 3;

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in float pointSize;
uniform mat4 transform;
out vec4 vertexColour;
out vec2 vertexTexCoord;
void main() {
    gl_Position = transform * vec4(position, 1.0);
    gl_PointSize = max(pointSize, 1.0);
    vertexColour = colour;
    vertexTexCoord = texCoord;
}
)";

// Texture modulated by the vertex colour. Lighting without lights leaves only the vertex alpha.
const char* const kFragmentShader = R"(#version 330 core
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D picture;
uniform int textured;
uniform int pointSprite;
uniform int lighting;
out vec4 fragmentColour;
void main() {
    vec4 c = vertexColour;
    if (lighting != 0) {
        c.rgb = vec3(0.0);
    }
    if (textured != 0) {
        c *= texture(picture, pointSprite != 0 ? gl_PointCoord : vertexTexCoord);
    }
    fragmentColour = c;
}
)";

GLuint CompileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        QOR::LogError("OpenGL shader", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLenum GLPrimitive(QCRenderDevice::Primitive primitive) {
    switch (primitive) {
        case QCRenderDevice::Primitive::Points: return GL_POINTS;
        case QCRenderDevice::Primitive::Lines: return GL_LINES;
        case QCRenderDevice::Primitive::Triangles: return GL_TRIANGLES;
    }
    return GL_TRIANGLES;
}

int32_t VerticesPerPrimitive(QCRenderDevice::Primitive primitive) {
    switch (primitive) {
        case QCRenderDevice::Primitive::Points: return 1;
        case QCRenderDevice::Primitive::Lines: return 2;
        case QCRenderDevice::Primitive::Triangles: return 3;
    }
    return 3;
}
}  // namespace

QCGLDevice::QCGLDevice(SDL_Window* window) : window(window) {}

QCGLDevice::~QCGLDevice() {
    if (context == nullptr) {
        return;
    }
    ReleaseBuffers();
    glDeleteSync(static_cast<GLsync>(lastFrameDrawn));
    glDeleteProgram(program);
    glDeleteSamplers(1, &sampler);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

bool QCGLDevice::Create() {
    if (context != nullptr) {
        return true;
    }
    if (window == nullptr) {
        QOR::LogError("renderer", "no window to create the OpenGL context for");
        return false;
    }
    SDL_GLContext created = SDL_GL_CreateContext(window);
    if (created == nullptr) {
        QOR::LogError("renderer", std::string("cannot create the OpenGL context: ") + SDL_GetError());
        return false;
    }
    if (epoxy_gl_version() < 33) {
        QOR::LogError("renderer", "OpenGL 3.3 is not available");
        SDL_GL_DeleteContext(created);
        return false;
    }
    context = created;
    // Where the driver offers it, wait for the vertical blank; without it the frame caps still hold.
    SDL_GL_SetSwapInterval(1);
    if (!BuildProgram()) {
        SDL_GL_DeleteContext(created);
        context = nullptr;
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    glGenSamplers(1, &sampler);
    glBindSampler(0, sampler);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

bool QCGLDevice::BuildProgram() {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        QOR::LogError("OpenGL program", log);
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    glUseProgram(program);
    transformLocation = glGetUniformLocation(program, "transform");
    texturedLocation = glGetUniformLocation(program, "textured");
    pointSpriteLocation = glGetUniformLocation(program, "pointSprite");
    lightingLocation = glGetUniformLocation(program, "lighting");
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    return true;
}

void QCGLDevice::ReleaseBuffers() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteVertexArrays(1, &pointArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &pointBuffer);
    vertexArray = pointArray = vertexBuffer = indexBuffer = pointBuffer = 0;
}

bool QCGLDevice::Reset(int32_t width, int32_t height, int32_t vertexCapacity, int32_t indexCapacity,
                       int32_t pointCapacity) {
    if (context == nullptr) {
        return false;
    }
    ReleaseBuffers();
    outputWidth = width;
    outputHeight = height;
    vertexBytes = static_cast<GLsizeiptr>(vertexCapacity) * static_cast<GLsizeiptr>(sizeof(QS_VERTEX));
    indexBytes = static_cast<GLsizeiptr>(indexCapacity) * static_cast<GLsizeiptr>(sizeof(uint16_t));
    pointBytes = static_cast<GLsizeiptr>(pointCapacity) * static_cast<GLsizeiptr>(sizeof(QS_POINT_VERTEX));

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
    vertexFill = 0;
    indexFill = 0;
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(QS_VERTEX),
                          reinterpret_cast<const void*>(offsetof(QS_VERTEX, x)));
    // The colour word's bytes lie B, G, R, A in memory.
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QS_VERTEX),
                          reinterpret_cast<const void*>(offsetof(QS_VERTEX, colour)));
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(QS_VERTEX),
                          reinterpret_cast<const void*>(offsetof(QS_VERTEX, u)));

    glGenVertexArrays(1, &pointArray);
    glGenBuffers(1, &pointBuffer);
    glBindVertexArray(pointArray);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer);
    glBufferData(GL_ARRAY_BUFFER, pointBytes, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(QS_POINT_VERTEX),
                          reinterpret_cast<const void*>(offsetof(QS_POINT_VERTEX, x)));
    glEnableVertexAttribArray(kPointSize);
    glVertexAttribPointer(kPointSize, 1, GL_FLOAT, GL_FALSE, sizeof(QS_POINT_VERTEX),
                          reinterpret_cast<const void*>(offsetof(QS_POINT_VERTEX, size)));
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QS_POINT_VERTEX),
                          reinterpret_cast<const void*>(offsetof(QS_POINT_VERTEX, colour)));
    glBindVertexArray(0);
    // Mesh vertices carry no size or texture coordinates of their own in the arrays that lack them.
    glVertexAttrib1f(kPointSize, 1.0f);
    glVertexAttrib2f(kTexCoord, 0.0f, 0.0f);

    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glUniform1i(lightingLocation, 0);
    glUniform1i(pointSpriteLocation, 0);
    SetFilter(Filter::Point);
    SetAddressModes(false, false);
    BindTexture(0);
    return true;
}

bool QCGLDevice::Clear(uint32_t argb) {
    glClearColor(static_cast<float>(argb >> 16 & 0xFF) / 255.0f, static_cast<float>(argb >> 8 & 0xFF) / 255.0f,
                 static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return glGetError() == GL_NO_ERROR;
}

void QCGLDevice::Present() {
    SDL_GL_SwapWindow(window);
    // A window's swap sends the frame on its way; an offscreen surface's swap does nothing, and
    // the software renderer would keep every unsent frame and what it uses in memory.
    glFlush();
    // At most one frame waits behind the one being drawn: a software renderer fed faster than it
    // draws queues every frame with its buffers (over 100 MB in a level played at full speed).
    if (lastFrameDrawn != nullptr) {
        auto previous = static_cast<GLsync>(lastFrameDrawn);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(previous);
    }
    lastFrameDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void QCGLDevice::SetBlending(bool enabled) {
    enabled ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
}

void QCGLDevice::SetAdditive(bool additive) {
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void QCGLDevice::SetDepthTest(bool enabled) {
    enabled ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
}

void QCGLDevice::SetLighting(bool enabled) {
    glUniform1i(lightingLocation, enabled ? 1 : 0);
}

void QCGLDevice::SetFilter(Filter filter) {
    // One level per texture: the minification filter must never ask for mipmaps. The anisotropic
    // filter samples as the linear one: on a single level, drawn at even scale as every picture
    // here is, both give the same pixels, and the software renderer walks the full footprint of
    // an anisotropic sample at three times the cost of a frame.
    const GLint mode = filter == Filter::Point ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, mode);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mode);
}

void QCGLDevice::SetPointSprites(bool enabled) {
    glUniform1i(pointSpriteLocation, enabled ? 1 : 0);
}

void QCGLDevice::SetAddressModes(bool repeatU, bool repeatV) {
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, repeatU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, repeatV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, repeatU || repeatV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void QCGLDevice::SetAntialiasing(bool enabled) {
    if (enabled) {
        glEnable(GL_MULTISAMPLE);
        glEnable(GL_LINE_SMOOTH);
    } else {
        glDisable(GL_MULTISAMPLE);
        glDisable(GL_LINE_SMOOTH);
    }
}

void QCGLDevice::SetTransform(const QS_MATRIX& transform) {
    // Stored in rows for row vectors; read as columns, GLSL's matrix x column vector is p x M.
    glUniformMatrix4fv(transformLocation, 1, GL_FALSE, &transform.m[0][0]);
}

void QCGLDevice::BindTexture(uint32_t handle) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, handle);
    boundTexture = handle;
    const bool bound = handle != 0;
    if (bound != textured) {
        textured = bound;
        glUniform1i(texturedLocation, bound ? 1 : 0);
    }
}

void QCGLDevice::DrawBatch(Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount,
                           const uint16_t* indices, int32_t indexCount, int32_t primitiveCount) {
    if (vertexBuffer == 0 || vertexCount <= 0) {
        return;
    }
    if (primitiveCount <= 0) {
        return;
    }
    // Batches follow one another in the stores and never overwrite one still to be drawn; only a
    // batch that no longer fits starts fresh stores, so the driver does not take and free a store
    // for every batch.
    const intptr_t batchVertexBytes = static_cast<intptr_t>(vertexCount) * static_cast<intptr_t>(sizeof(QS_VERTEX));
    const intptr_t batchIndexBytes =
        indices != nullptr ? static_cast<intptr_t>(indexCount) * static_cast<intptr_t>(sizeof(uint16_t)) : 0;
    if (batchVertexBytes > vertexBytes || batchIndexBytes > indexBytes) {
        return;
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (vertexFill + batchVertexBytes > vertexBytes || indexFill + batchIndexBytes > indexBytes) {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
        vertexFill = 0;
        indexFill = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, vertexFill, batchVertexBytes, vertices);
    const GLint firstVertex = static_cast<GLint>(vertexFill / static_cast<intptr_t>(sizeof(QS_VERTEX)));
    const GLsizei count = primitiveCount * VerticesPerPrimitive(primitive);
    if (indices != nullptr) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, indexFill, batchIndexBytes, indices);
        glDrawRangeElementsBaseVertex(GLPrimitive(primitive), 0, static_cast<GLuint>(vertexCount - 1), count,
                                      GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(indexFill), firstVertex);
    } else {
        glDrawArrays(GLPrimitive(primitive), firstVertex, count);
    }
    vertexFill += batchVertexBytes;
    indexFill += batchIndexBytes;
}

void QCGLDevice::DrawPoints(const QS_POINT_VERTEX* ring, int32_t first, int32_t count) {
    if (pointBuffer == 0 || count <= 0) {
        return;
    }
    glBindVertexArray(pointArray);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer);
    // The ring starts a fresh store when it comes round to 0; chunks after it never overlap.
    if (first == 0) {
        glBufferData(GL_ARRAY_BUFFER, pointBytes, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * sizeof(QS_POINT_VERTEX),
                    static_cast<GLsizeiptr>(count) * sizeof(QS_POINT_VERTEX), ring + first);
    glDrawArrays(GL_POINTS, first, count);
}

uint32_t QCGLDevice::CreateTexture(int32_t width, int32_t height, const uint8_t* rgba) {
    if (context == nullptr || width <= 0 || height <= 0 || width > maxTextureSize || height > maxTextureSize) {
        return 0;
    }
    std::vector<uint8_t> blank;
    if (rgba == nullptr) {
        blank.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        rgba = blank.data();
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool ok = glGetError() == GL_NO_ERROR;
    if (!ok) {
        glDeleteTextures(1, &name);
        name = 0;
    }
    // The open batch may have its texture bound already.
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    return name;
}

void QCGLDevice::DeleteTexture(uint32_t handle) {
    if (context != nullptr && handle != 0) {
        glDeleteTextures(1, &handle);
        if (handle == boundTexture) {
            BindTexture(0);
        }
    }
}

bool QCGLDevice::ReadBackBuffer(QS_IMAGE& image) {
    if (context == nullptr || outputWidth <= 0 || outputHeight <= 0) {
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width <= 0 || height <= 0) {
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = &image.rgba[static_cast<size_t>(y) * row];
        uint8_t* bottom = &image.rgba[static_cast<size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return true;
}
