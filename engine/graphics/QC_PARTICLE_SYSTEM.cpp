/*
 * Simulates particles kept in two linked lists: the live ones, linked both ways, and a pool of
 * spent ones, linked by next alone. Each update returns spent particles to the pool, ages and
 * moves the rest, then lets Emit take one from the pool or allocate it. Subclasses adjust
 * particles through the spawn and update hooks. Drawing passes the whole live list to the renderer
 * under one model matrix.
 */
#include "engine/graphics/QC_PARTICLE_SYSTEM.h"

#include <cmath>
#include <limits>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_MATRIX.h"
#include "engine/graphics/QORRandom.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_TEXTURE.h"

namespace {
constexpr float kTwoPi = 6.2831855f;

// Area bounds may come from data far beyond any screen: they are truncated within the int range
// and their span is taken in 64 bits, so neither the conversion nor the difference overflows.
int64_t TruncateBound(float value) {
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    // fmax and fmin return the numeric operand when the other is NaN, so a NaN bound becomes
    // -kLimit before the cast.
    return static_cast<int64_t>(std::fmin(std::fmax(value, -kLimit), kLimit));
}

// lo + (r mod (hi - lo)) for the generator's next integer r, or lo for an empty span.
float RandomInSpan(float low, float high) {
    const int64_t lo = TruncateBound(low), hi = TruncateBound(high);
    if (hi == lo) return static_cast<float>(lo);
    // The mask keeps the remainder from being negative. Bounds 100.7 and 103.2 truncate to 100 and
    // 103, so the result is 100, 101 or 102; the upper bound is not reached.
    return static_cast<float>(lo + static_cast<int64_t>(QOR::RandomNext() & 0x7FFFFFFFu) % (hi - lo));
}

QS_COLORf Mix(const QS_COLORf& a, const QS_COLORf& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

QC_PARTICLE_SYSTEM::QC_PARTICLE_SYSTEM(QS_TEXTURE* handle) : texture(handle) {
    particleTemplate.point.size = handle ? static_cast<float>(handle->height) : 0.0f;
    particleTemplate.point.colour = startColor.ToARGB();
    particleTemplate.velocityX = velocityX;
    particleTemplate.velocityY = velocityY;
    particleTemplate.velocityZ = velocityZ;
}

// The lists and liveCount keep their empty defaults, while the emission flag and timers are
// copied, so a copy of an emitting system goes on emitting. Texture and transform are shared
// pointers that neither system frees.
QC_PARTICLE_SYSTEM::QC_PARTICLE_SYSTEM(const QC_PARTICLE_SYSTEM& source)
    : maxCount(source.maxCount), gravityX(source.gravityX), gravityY(source.gravityY), gravityZ(source.gravityZ),
      velocityX(source.velocityX), velocityY(source.velocityY), velocityZ(source.velocityZ),
      spreadAngle(source.spreadAngle), startColor(source.startColor), middleColor(source.middleColor),
      endColor(source.endColor), state(source.state), particleTemplate(source.particleTemplate),
      transform(source.transform), emissionTimeLeft(source.emissionTimeLeft), emitting(source.emitting),
      frequency(source.frequency), spawnInterval(source.spawnInterval), accumulator(source.accumulator),
      texture(source.texture), areaX0(source.areaX0), areaY0(source.areaY0), areaX1(source.areaX1),
      areaY1(source.areaY1), areaRadius(source.areaRadius) {
    particleTemplate.next = nullptr;
    particleTemplate.previous = nullptr;
}

QC_PARTICLE_SYSTEM::~QC_PARTICLE_SYSTEM() {
    Clear();
}

void QC_PARTICLE_SYSTEM::FreeChain(QS_PARTICLE* head) {
    while (head) {
        QS_PARTICLE* next = head->Next();
        delete head;
        head = next;
    }
}

// Emission is not stopped here. The count has to fall with the lists, because Emit compares it
// with maxCount.
void QC_PARTICLE_SYSTEM::Clear() {
    FreeChain(liveHead);
    FreeChain(pool);
    liveHead = nullptr;
    pool = nullptr;
    liveCount = 0;
}

void QC_PARTICLE_SYSTEM::SetFrequency(float value) {
    frequency = value;
    // The infinite interval marks "never". Emit tests for it separately, since StartEmission
    // copies it into the accumulator and infinity is not less than infinity.
    spawnInterval = value != 0.0f ? 1.0f / value : std::numeric_limits<float>::infinity();
}

void QC_PARTICLE_SYSTEM::OnParticleSpawn(QS_PARTICLE&) {}
void QC_PARTICLE_SYSTEM::OnParticleUpdate(QS_PARTICLE&) {}

// Needs a particle of the live list; one without a previous link is taken to be the head. Its next
// link is reused for the pool.
void QC_PARTICLE_SYSTEM::Unlink(QS_PARTICLE* particle) {
    QS_PARTICLE* next = particle->Next();
    if (particle->previous) {
        particle->previous->next = next;
    } else {
        liveHead = next;
    }
    if (next) next->previous = particle->previous;
    particle->next = pool;
    particle->previous = nullptr;
    pool = particle;
    --liveCount;
}

void QC_PARTICLE_SYSTEM::Update() {
    const float dt = QOR::gHooks.frameTime.load();
    for (QS_PARTICLE* p = liveHead; p;) {
        // Read before Unlink, which redirects the particle's next link into the pool.
        QS_PARTICLE* next = p->Next();
        if (p->life < 0.0f) {
            Unlink(p);
            p = next;
            continue;
        }
        // A lifetime of 0 or less ends the particle at once.
        p->life = p->lifetime > 0.0f ? p->life - dt / p->lifetime : -1.0f;
        // Life is a fraction that loses dt / lifetime per update: 0.05 for a 0.1 s frame and a
        // lifetime of 2. At 0.75 the colour is halfway from start to middle, at 0.5 it is the
        // middle one, at 0.25 halfway from middle to end.
        const QS_COLORf colour = p->life > 0.5f ? Mix(startColor, middleColor, (1.0f - p->life) * 2.0f)
                                                : Mix(middleColor, endColor, 1.0f - 2.0f * p->life);
        p->point.colour = colour.ToARGB();
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // move. Velocity changes made by the hook below count from the next update.
        p->velocityX += gravityX * dt;
        p->velocityY += gravityY * dt;
        p->velocityZ += gravityZ * dt;
        p->point.x += p->velocityX * dt;
        p->point.y += p->velocityY * dt;
        p->point.z += p->velocityZ * dt;
        OnParticleUpdate(*p);
        p = next;
    }
    accumulator += dt;
    Emit();
    if (emissionTimeLeft != 0.0f) {
        // Counted down after Emit, so the update in which time runs out can still spawn. Live
        // particles then age on as usual.
        emissionTimeLeft -= dt;
        if (emissionTimeLeft <= 0.0f) {
            emitting = 0;
            emissionTimeLeft = 0.0f;
        }
    }
}

void QC_PARTICLE_SYSTEM::Emit() {
    // A frequency of 0 never emits, not even the first particle of a start.
    if (!emitting || liveCount >= maxCount || accumulator < spawnInterval || !std::isfinite(spawnInterval)) return;
    QS_PARTICLE* p = pool;
    if (p) {
        pool = p->Next();
    } else {
        p = new QS_PARTICLE;
    }
    *p = particleTemplate;
    p->point.colour = startColor.ToARGB();

    // Both shapes set only x and y; z stays as in the template.
    if (areaX1 != 0.0f) {
        p->point.x = RandomInSpan(areaX0, areaX1);
        p->point.y = RandomInSpan(areaY0, areaY1);
    } else {
        const float d = QOR::RandomUniform() * areaRadius;
        const float a = QOR::RandomUniform() * kTwoPi;
        p->point.x = areaX0 + std::cos(a) * d;
        p->point.y = areaY0 + std::sin(a) * d;
    }

    // The spread is in radians and centred on the base direction: with a spread of 1, a draw of 0
    // turns by +0.5 and a draw of 1 by -0.5. Turning keeps the speed in the plane.
    const float turn = spreadAngle / 2.0f - QOR::RandomUniform() * spreadAngle;
    const float c = std::cos(turn), s = std::sin(turn);
    p->velocityX = velocityX * c - velocityY * s;
    p->velocityY = velocityX * s + velocityY * c;

    OnParticleSpawn(*p);
    p->previous = nullptr;
    p->next = liveHead;
    if (liveHead) liveHead->previous = p;
    liveHead = p;
    ++liveCount;
    // Time beyond the interval is dropped. With an interval of 0.05 s and 0.04 s frames, a
    // particle appears every second update, so every 0.08 s.
    accumulator = 0.0f;
}

void QC_PARTICLE_SYSTEM::StartEmission(float seconds) {
    emitting = 1;
    // A full accumulator lets Emit pass its interval test at once; the maximum count still
    // applies.
    accumulator = spawnInterval;
    Emit();
    emissionTimeLeft = seconds;
}

void QC_PARTICLE_SYSTEM::Draw() {
    if (!liveHead || !QOR::gRenderer) return;
    QOR::MatrixIdentity(QOR::gRenderer->model);
    // Particle positions are stored without the transform, so moving it shifts particles that are
    // already live.
    if (transform) {
        QS_TRANSFORM3 world;
        transform->GetWorld(world);
        QOR::MatrixFromTransform(QOR::gRenderer->model, world);
    }
    QOR::gRenderer->Flush();
    QOR::gRenderer->DrawPoints(liveHead, texture, state);
}
