/*
 * Draws through OpenGL by recording calls in the list `asked` and replaying them later. The public
 * state and draw methods add a record and call Ask, which replays at once between scenes and does
 * nothing while a scene is open; Present and ReadBackBuffer replay what a scene has gathered. Run
 * uploads the list's vertices, indices and points, then RunCall turns the records into GL calls in
 * their order. Create has to succeed before Reset, and Reset has to make the buffers before
 * batches or points are accepted. Textures are the exception to the recording: they are made at
 * once, and their deletion waits for the end of an open scene.
 */
#include "engine/platform/QCGLDevice.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/QORLog.h"
#include "engine/platform/QS_IMAGE.h"

namespace {
// Attribute locations used by both vertex arrays that Reset sets up: meshes feed position, colour
// and texture coordinates, points feed position, size and colour.
constexpr GLuint kPosition = 0;
constexpr GLuint kColour = 1;
constexpr GLuint kTexCoord = 2;
constexpr GLuint kPointSize = 3;

GLenum GLPrimitive(QCRenderDevice::Primitive primitive) {
    switch (primitive) {
        case QCRenderDevice::Primitive::Points: return GL_POINTS;
        case QCRenderDevice::Primitive::Lines: return GL_LINES;
        case QCRenderDevice::Primitive::Triangles: return GL_TRIANGLES;
    }
    return GL_TRIANGLES;
}

// Turns a count of primitives into the count of vertices or indices GL expects: 12 triangles give
// 36, 12 lines give 24.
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
    // GL ignores the name 0 and a null sync in these calls, so a device that was created but never
    // reset or presented takes the same path. The context goes last because the deletions before
    // it need it.
    ReleaseBuffers();
    glDeleteSync(static_cast<GLsync>(lastFrameDrawn));
    programs.Release();
    glDeleteTextures(1, &whiteTexture);
    glDeleteSamplers(1, &sampler);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

// A second call on a created device changes nothing. After a failure `context` is null, so
// IsCreated stays false and Create may be tried again.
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
    // epoxy gives the version as ten times the major number plus the minor, so 33 means 3.3. It
    // asks the current context, which SDL_GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33) {
        QOR::LogError("renderer", "OpenGL 3.3 is not available");
        SDL_GL_DeleteContext(created);
        return false;
    }
    context = created;
    // Where the driver offers it, wait for the vertical blank; without it the frame caps still hold.
    SDL_GL_SetSwapInterval(1);
    if (!programs.Build()) {
        SDL_GL_DeleteContext(created);
        context = nullptr;
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    // A sampler object bound to unit 0 overrides the filter and wrap settings of the texture bound
    // there. One sampler therefore serves all the textures, and RunCall changes it without
    // touching them.
    glGenSamplers(1, &sampler);
    glBindSampler(0, sampler);
    // Rows are packed without padding. A one-channel texture 5 texels wide has 5 bytes a row; with
    // GL's default alignment of 4 it would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite);
    return true;
}

void QCGLDevice::ReleaseBuffers() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteVertexArrays(1, &pointArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &pointBuffer);
    // DrawBatch and DrawPoints take a zero name as the sign that there is no buffer to draw from.
    vertexArray = pointArray = vertexBuffer = indexBuffer = pointBuffer = 0;
}

// Gives the device new buffers and a known starting state; it may be called again at any time
// after Create. The vertex and index capacities are kept in bytes as the limit for a single batch,
// not for a whole scene, since Run sizes the stores to what it uploads.
bool QCGLDevice::Reset(int32_t width, int32_t height, int32_t vertexCapacity, int32_t indexCapacity, int32_t) {
    if (context == nullptr) {
        return false;
    }
    // Calls still waiting are replayed while the buffers they draw from exist.
    Run();
    ReleaseBuffers();
    outputWidth = width;
    outputHeight = height;
    vertexBytes = static_cast<GLsizeiptr>(vertexCapacity) * static_cast<GLsizeiptr>(sizeof(QS_VERTEX));
    indexBytes = static_cast<GLsizeiptr>(indexCapacity) * static_cast<GLsizeiptr>(sizeof(uint16_t));

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The index buffer binding is part of the vertex array's state, so it is made while that array
    // is bound. Run relies on this: it binds only the vertex array before it uploads the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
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
    // A fragment at the same depth as the one already there passes, so a later draw on the same
    // plane still shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_PROGRAM_POINT_SIZE);
    programs.SetLighting(false);
    programs.UsePointSprites(false);
    SetFilter(Filter::Point);
    SetAddressModes(false, false);
    BindTexture(0);
    return true;
}

// Makes no GL call: it only switches Ask from replaying at once to leaving the calls in the list.
bool QCGLDevice::BeginScene() {
    inScene = context != nullptr;
    return inScene;
}

bool QCGLDevice::Clear(uint32_t argb) {
    asked.Add(QCDrawList::Call::Clear, static_cast<int32_t>(argb));
    Ask();
    return true;
}

// The order matters: the scene is replayed before the swap shows it, and textures released during
// the scene are deleted only after the replay has used them.
void QCGLDevice::Present() {
    Run();
    SDL_GL_SwapWindow(window);
    // A window's swap sends the frame on its way; an offscreen surface's swap does nothing, and
    // the software renderer would keep every unsent frame and what it uses in memory.
    glFlush();
    // At most one frame waits behind the one being drawn: a software renderer fed faster than it
    // draws queues every frame with its buffers (over 100 MB in a level played at full speed).
    if (lastFrameDrawn != nullptr) {
        auto previous = static_cast<GLsync>(lastFrameDrawn);
        // The wait is for the frame before this one, and in effect has no time limit. Presenting
        // frame 3 waits until frame 2 is drawn, then leaves a fence behind frame 3 for the next
        // call.
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(previous);
    }
    lastFrameDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    EndOfScene();
}

// The state changes of the scene are forgotten with its draws, so GL and `boundTexture` stay as
// the last replay left them. Textures released during the scene are deleted all the same.
void QCGLDevice::DropScene() {
    asked.Reset();
    EndOfScene();
}

// Must come after the list has been replayed or emptied, since a record in it could still bind one
// of these handles.
void QCGLDevice::EndOfScene() {
    inScene = false;
    for (uint32_t handle : released) {
        DeleteNow(handle);
    }
    released.clear();
}

void QCGLDevice::Ask() {
    if (!inScene) {
        Run();
    }
}

// Leaves the list empty in each case, so no call is replayed twice. A list that holds only state
// changes uploads nothing.
void QCGLDevice::Run() {
    if (context == nullptr || asked.Empty()) {
        asked.Reset();
        return;
    }
    // Fresh stores for the whole of it: no frame the driver still draws reads them.
    if (asked.VertexCount() > 0) {
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(asked.VertexCount()) * sizeof(QS_VERTEX),
                     asked.Vertices(), GL_STREAM_DRAW);
        // Indices are looked at only when there are vertices, because DrawBatch refuses a batch
        // without any.
        if (asked.IndexCount() > 0) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(asked.IndexCount()) * sizeof(uint16_t),
                         asked.Indices(), GL_STREAM_DRAW);
        }
    }
    if (asked.PointCount() > 0) {
        glBindVertexArray(pointArray);
        glBindBuffer(GL_ARRAY_BUFFER, pointBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(asked.PointCount()) * sizeof(QS_POINT_VERTEX),
                     asked.Points(), GL_STREAM_DRAW);
    }
    // Records run in the order they were written: a state change applies to the draws after it.
    for (const QCDrawList::Record& record : asked.Records()) {
        RunCall(record);
    }
    asked.Reset();
}

void QCGLDevice::RunCall(const QCDrawList::Record& record) {
    using Call = QCDrawList::Call;
    const int32_t value = record.value;
    switch (record.call) {
        case Call::Clear: {
            // The colour went into the list as a signed number and gets its bits back here.
            // 0xFF204060 gives red 32/255, green 64/255, blue 96/255 and alpha 1.
            const auto argb = static_cast<uint32_t>(value);
            glClearColor(static_cast<float>(argb >> 16 & 0xFF) / 255.0f, static_cast<float>(argb >> 8 & 0xFF) / 255.0f,
                         static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
            glClearDepth(1.0);
            // glClear obeys the depth mask: with depth writes off, the old depths would stay.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Call::Blending: value != 0 ? glEnable(GL_BLEND) : glDisable(GL_BLEND); break;
        // Additive drawing keeps the whole of what is there: a source of 0.8 at alpha 0.5 over 0.4
        // gives 0.4 + 0.4 = 0.8, where normal blending gives 0.4 + 0.2 = 0.6.
        case Call::Additive: glBlendFunc(GL_SRC_ALPHA, value != 0 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA); break;
        case Call::DepthTest: value != 0 ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); break;
        case Call::Lighting: programs.SetLighting(value != 0); break;
        case Call::Filter: {
            // One level per texture: the minification filter must never ask for mipmaps. The
            // anisotropic filter samples as the linear one: on a single level, drawn at even scale
            // as every picture here is, both give the same pixels, and the software renderer walks
            // the full footprint of an anisotropic sample at three times the cost of a frame.
            const GLint mode = static_cast<Filter>(value) == Filter::Point ? GL_NEAREST : GL_LINEAR;
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, mode);
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mode);
            break;
        }
        case Call::PointSprites: programs.UsePointSprites(value != 0); break;
        case Call::AddressModes: {
            // Bit 0 stands for U and bit 1 for V, as SetAddressModes packs them: a value of 2
            // clamps along U and repeats along V.
            const bool repeatU = (value & 1) != 0;
            const bool repeatV = (value & 2) != 0;
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, repeatU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, repeatV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, repeatU || repeatV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            break;
        }
        case Call::Antialiasing:
            if (value != 0) {
                glEnable(GL_MULTISAMPLE);
                glEnable(GL_LINE_SMOOTH);
            } else {
                glDisable(GL_MULTISAMPLE);
                glDisable(GL_LINE_SMOOTH);
            }
            break;
        // Here `value` tells the list which of its matrices to give, so the list may be emptied
        // only after the last record has run.
        case Call::Transform: programs.SetTransform(asked.Transform(value)); break;
        case Call::Texture: RunBinding(static_cast<uint32_t>(value)); break;
        case Call::Batch: {
            const auto primitive = static_cast<Primitive>(value);
            // The length of the draw follows from the primitive count, not from the recorded index
            // count.
            const GLsizei count = record.primitiveCount * VerticesPerPrimitive(primitive);
            glBindVertexArray(vertexArray);
            if (record.indexCount > 0) {
                // Indices count from the batch's own first vertex, and GL adds `firstVertex` to
                // each, so 16-bit indices still reach every batch of a scene with more than 65,536
                // vertices. A quad of 4 vertices with firstVertex 100 and firstIndex 30 reads its
                // indices from byte 60, and its indices 0 to 3 fetch vertices 100 to 103. The
                // range given to GL is the one before that addition.
                glDrawRangeElementsBaseVertex(
                    GLPrimitive(primitive), 0, static_cast<GLuint>(record.vertexCount - 1), count, GL_UNSIGNED_SHORT,
                    reinterpret_cast<const void*>(static_cast<intptr_t>(record.firstIndex) * sizeof(uint16_t)),
                    record.firstVertex);
            } else {
                glDrawArrays(GLPrimitive(primitive), record.firstVertex, count);
            }
            break;
        }
        case Call::Points:
            glBindVertexArray(pointArray);
            glDrawArrays(GL_POINTS, record.firstVertex, record.vertexCount);
            break;
    }
}

// `boundTexture` keeps the handle as asked for, 0 included, and follows the replay rather than the
// recording. CreateTexture depends on it to restore the binding it disturbs.
void QCGLDevice::RunBinding(uint32_t handle) {
    glActiveTexture(GL_TEXTURE0);
    boundTexture = handle;
    glBindTexture(GL_TEXTURE_2D, Sampled());
}

void QCGLDevice::SetBlending(bool enabled) {
    asked.Add(QCDrawList::Call::Blending, enabled);
    Ask();
}

void QCGLDevice::SetAdditive(bool additive) {
    asked.Add(QCDrawList::Call::Additive, additive);
    Ask();
}

void QCGLDevice::SetDepthTest(bool enabled) {
    asked.Add(QCDrawList::Call::DepthTest, enabled);
    Ask();
}

void QCGLDevice::SetLighting(bool enabled) {
    asked.Add(QCDrawList::Call::Lighting, enabled);
    Ask();
}

void QCGLDevice::SetFilter(Filter filter) {
    asked.Add(QCDrawList::Call::Filter, static_cast<int32_t>(filter));
    Ask();
}

void QCGLDevice::SetPointSprites(bool enabled) {
    asked.Add(QCDrawList::Call::PointSprites, enabled);
    Ask();
}

void QCGLDevice::SetAddressModes(bool repeatU, bool repeatV) {
    asked.Add(QCDrawList::Call::AddressModes, (repeatU ? 1 : 0) | (repeatV ? 2 : 0));
    Ask();
}

void QCGLDevice::SetAntialiasing(bool enabled) {
    asked.Add(QCDrawList::Call::Antialiasing, enabled);
    Ask();
}

void QCGLDevice::SetTransform(const QS_MATRIX& transform) {
    asked.AddTransform(transform);
    Ask();
}

void QCGLDevice::BindTexture(uint32_t handle) {
    asked.Add(QCDrawList::Call::Texture, static_cast<int32_t>(handle));
    Ask();
}

// A batch is left out without a message when there are no buffers yet, when it is empty, or when
// it alone exceeds a capacity given to Reset: with room for 8192 vertices, one of 8193 is not
// drawn.
void QCGLDevice::DrawBatch(Primitive primitive, const QS_VERTEX* vertices, int32_t vertexCount,
                           const uint16_t* indices, int32_t indexCount, int32_t primitiveCount) {
    if (vertexBuffer == 0 || vertexCount <= 0 || primitiveCount <= 0) {
        return;
    }
    // The sizes are worked out in pointer width, so that a large count does not overflow 32 bits.
    const intptr_t batchVertexBytes = static_cast<intptr_t>(vertexCount) * static_cast<intptr_t>(sizeof(QS_VERTEX));
    const intptr_t batchIndexBytes =
        indices != nullptr ? static_cast<intptr_t>(indexCount) * static_cast<intptr_t>(sizeof(uint16_t)) : 0;
    if (batchVertexBytes > vertexBytes || batchIndexBytes > indexBytes) {
        return;
    }
    // In a scene the draw happens only at the replay, when the caller may have reused its arrays,
    // so the list takes a copy.
    asked.CopyBatch(primitive, vertices, vertexCount, indices, indexCount, primitiveCount);
    Ask();
}

void QCGLDevice::DrawPoints(const QS_POINT_VERTEX* ring, int32_t first, int32_t count) {
    if (pointBuffer == 0 || count <= 0) {
        return;
    }
    // Only the part of the ring to be drawn enters the list. The replay finds it by its place in
    // the list, so `first` plays no part there.
    asked.CopyPoints(ring + first, count);
    Ask();
}

// Runs at once even inside a scene, as the handle must be ready for the calls recorded next. A
// failure returns 0, which is also the handle of an untextured draw, so what is drawn with it
// samples the white texel.
uint32_t QCGLDevice::CreateTexture(int32_t width, int32_t height, const uint8_t* texels, TexelFormat format) {
    if (context == nullptr || width <= 0 || height <= 0 || width > maxTextureSize || height > maxTextureSize) {
        return 0;
    }
    const bool whiteAlpha = format == TexelFormat::WhiteAlpha;
    std::vector<uint8_t> blank;
    if (texels == nullptr) {
        // GL would leave a texture made from a null pointer with undefined contents, so zeros are
        // uploaded: one byte a texel for WhiteAlpha, four otherwise. 256 by 128 texels take 32,768
        // or 131,072 bytes.
        blank.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * (whiteAlpha ? 1 : 4), 0);
        texels = blank.data();
    }
    // Errors left by earlier calls are used up first, so that the check after the upload speaks
    // for this texture alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (whiteAlpha) {
        // The one channel is read as the alpha of a white texel: the same colours as RGBA.
        static constexpr GLint kWhiteWithAlpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, kWhiteWithAlpha);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    }
    const bool ok = glGetError() == GL_NO_ERROR;
    if (!ok) {
        glDeleteTextures(1, &name);
        name = 0;
    }
    // The open batch may have its texture bound already.
    glBindTexture(GL_TEXTURE_2D, Sampled());
    return name;
}

void QCGLDevice::DeleteTexture(uint32_t handle) {
    if (context == nullptr || handle == 0) {
        return;
    }
    if (inScene) {
        released.push_back(handle);
    } else {
        DeleteNow(handle);
    }
}

void QCGLDevice::DeleteNow(uint32_t handle) {
    glDeleteTextures(1, &handle);
    // Deleting a bound texture leaves the unit without one. Binding 0 through RunBinding puts the
    // white texel there and forgets the handle, which GL may give to a new texture.
    if (handle == boundTexture) {
        RunBinding(0);
    }
}

// Returns the back buffer as RGBA rows from the top, at the window's drawable size rather than the
// size given to Reset. When it returns false the image is untouched.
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
    // The pixels exist only once the waiting calls have run. Inside a scene this empties the list,
    // and Present later replays only what was added afterwards, on top of the same back buffer.
    Run();
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Rows are swapped in pairs from the outside in: with 5 rows, 0 changes place with 4 and 1
    // with 3, and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = &image.rgba[static_cast<size_t>(y) * row];
        uint8_t* bottom = &image.rgba[static_cast<size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return true;
}
