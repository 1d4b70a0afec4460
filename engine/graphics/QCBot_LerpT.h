#pragma once
#include <cstdint>

#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QCBot.h"

namespace QOR {
inline QS_VECTOR2 LerpValue(const QS_VECTOR2& a, const QS_VECTOR2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace QOR

// Moves a value it does not own from one end to the other over a time: the start before any
// time has passed, the end once the time is over, in between per component.
template <typename T>
class QCBot_LerpT : public QCBot {
public:
    QCBot_LerpT(T* targetValue, const T& fromValue, const T& toValue, float seconds, float delay = 0.0f)
        : QCBot(delay), from(fromValue), to(toValue), time(seconds), target(targetValue) {}

    int32_t Tick(float dt) override {
        elapsed += dt;
        // A time of 0 lands on the end at once rather than dividing by it.
        const float t = time > 0.0f ? elapsed / time : 1.0f;
        if (target) *target = t <= 0.0f ? from : (t >= 1.0f ? to : QOR::LerpValue(from, to, t));
        if (elapsed >= time) {
            Finish();
            return kFinished;
        }
        return 0;
    }

    void Finish() override {
        elapsed = time;
        FireFinish();
    }

    T from;
    T to;
    float time = 0.0f;
    T* target = nullptr;
    float elapsed = 0.0f;
};
