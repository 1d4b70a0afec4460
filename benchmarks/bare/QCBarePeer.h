#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/QS_MATRIX.h"
#include "engine/core/QS_VERTEX.h"

struct SDL_Window;

// What the game's costs are held against: a program with nothing of the engine in it. It opens
// SDL2 (video, events and timer only), a 1024 x 768 window with an OpenGL 3.3 core context through
// SDL and libepoxy at swap interval 1, and an OpenAL device and context, as the engine opens them,
// and presents frames as the engine presents them (swap, then flush).
class QCBarePeer {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    // Quads of the renderer benchmark: 32 x 32, a row of 100 every 7 pixels, 10 pixels apart.
    static constexpr int kQuadSize = 32;

    QCBarePeer();
    ~QCBarePeer();
    QCBarePeer(const QCBarePeer&) = delete;
    QCBarePeer& operator=(const QCBarePeer&) = delete;

    // Whether the window, the context and the sound device all opened.
    bool Ready() const { return ready; }
    // Empties the event queue, as the engine's pump does once a frame.
    void PumpEvents();
    void PresentCleared();
    // One buffer of quads, textured with a blank 32 x 32 picture and alpha-blended, uploaded
    // whole and drawn in `draws` calls of as many quads each, each call with another picture than
    // the one before (as a frame of many pictures has them), then presented.
    void PresentQuads(int quads, int draws);
    // Waits until the software renderer has drawn every frame sent so far.
    void Finish();

private:
    bool OpenWindow();
    bool OpenContext();
    bool OpenSound();
    bool BuildQuadPipeline();
    void Present();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    void* soundDevice = nullptr;
    void* soundContext = nullptr;
    bool ready = false;
    uint32_t program = 0;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    uint32_t textures[2] = {};
    std::vector<QS_VERTEX> vertices;
    std::vector<uint16_t> indices;
};

namespace QOR::Bench {
// The bare vertex loop's body: one quad's four vertices, their positions multiplied by `m`, and
// its six indices from `base`, written as a batch holds them.
inline void WriteQuad(const QS_MATRIX& m, const QS_VERTEX* quad, QS_VERTEX* out, uint16_t* indices, uint16_t base) {
    for (int i = 0; i < 4; ++i) {
        const QS_VERTEX& in = quad[i];
        out[i] = in;
        out[i].x = in.x * m.m[0][0] + in.y * m.m[1][0] + in.z * m.m[2][0] + m.m[3][0];
        out[i].y = in.x * m.m[0][1] + in.y * m.m[1][1] + in.z * m.m[2][1] + m.m[3][1];
        out[i].z = in.x * m.m[0][2] + in.y * m.m[1][2] + in.z * m.m[2][2] + m.m[3][2];
    }
    constexpr uint16_t kCorners[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) indices[i] = static_cast<uint16_t>(base + kCorners[i]);
}
// The quad of the renderer benchmark: white, the whole picture, upper left at the origin.
void BenchmarkQuad(QS_VERTEX (&quad)[4]);
}  // namespace QOR::Bench
