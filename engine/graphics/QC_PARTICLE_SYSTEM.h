#pragma once
#include <cstdint>

#include "engine/core/QS_COLORf.h"
#include "engine/graphics/QS_PARTICLE.h"

struct QS_TEXTURE;
struct QS_TRANSFORM3;

// Point-sprite particles: at most one particle per update is emitted from an area, with a
// velocity within a spread around a base direction; gravity pulls it and its colour runs from a
// start through a middle to an end colour over its lifetime. Particles come from a pool bounded
// by the maximum count, so a running system allocates nothing once its pool has grown.
class QC_PARTICLE_SYSTEM {
public:
    static constexpr int32_t kDefaultMaxCount = 8096;
    static constexpr uint32_t kDefaultState = 0x3416;
    static constexpr uint32_t kAdditive = 0x4;

    explicit QC_PARTICLE_SYSTEM(QS_TEXTURE* texture);
    // Every parameter, the template and the transform pointer; no particles.
    QC_PARTICLE_SYSTEM(const QC_PARTICLE_SYSTEM& source);
    QC_PARTICLE_SYSTEM& operator=(const QC_PARTICLE_SYSTEM&) = delete;
    virtual ~QC_PARTICLE_SYSTEM();

    // Once per frame: ages, colours and moves the live particles, emits, and ends a timed
    // emission. A particle is drawn once more after its life fell below 0.
    virtual void Update();
    virtual void OnParticleSpawn(QS_PARTICLE& particle);
    virtual void OnParticleUpdate(QS_PARTICLE& particle);

    // One particle, when emitting, below the maximum count and the spawn interval has passed.
    void Emit();
    // Starts emitting at once (the first particle now); seconds 0 emits until stopped.
    void StartEmission(float seconds);
    // All live particles as point sprites in one call; nothing without particles.
    void Draw();
    // The spawn interval follows: 1 / frequency; a frequency of 0 never emits.
    void SetFrequency(float value);
    // Frees every particle.
    void Clear();

    QS_PARTICLE* LiveHead() const { return liveHead; }

    int32_t liveCount = 0;
    int32_t maxCount = kDefaultMaxCount;
    float gravityX = 0.0f, gravityY = 140.0f, gravityZ = 0.0f;
    float velocityX = 0.0f, velocityY = 150.0f, velocityZ = 0.0f;
    float spreadAngle = 0.0f;
    QS_COLORf startColor{1.0f, 1.0f, 1.0f, 1.0f};
    QS_COLORf middleColor{0.0f, 1.0f, 0.0f, 1.0f};
    QS_COLORf endColor{1.0f, 247.0f / 255.0f, 0.0f, 136.0f / 255.0f};
    uint32_t state = kDefaultState;
    QS_PARTICLE particleTemplate;
    QS_TRANSFORM3* transform = nullptr;  // not owned
    float emissionTimeLeft = 0.0f;       // 0: no limit
    uint8_t emitting = 0;
    float frequency = 1.0f;
    float spawnInterval = 1.0f;
    float accumulator = 0.0f;
    QS_TEXTURE* texture = nullptr;
    // Rectangle x0..x1 by y0..y1 when x1 is not 0, else the circle of the radius around (x0, y0).
    float areaX0 = 0.0f, areaY0 = 0.0f, areaX1 = 0.0f, areaY1 = 0.0f, areaRadius = 0.0f;

private:
    void Unlink(QS_PARTICLE* particle);
    static void FreeChain(QS_PARTICLE* head);

    QS_PARTICLE* liveHead = nullptr;
    QS_PARTICLE* pool = nullptr;  // spent particles waiting to be reused
};
