#pragma once
#include "engine/graphics/QCBot.h"

// Moves a value the bot does not own from one end to the other over a time, component by
// component; the finishing tick writes the end exactly. T has the float members x and y.
template <typename T>
class QCBot_LerpT : public QCBot {
public:
    QCBot_LerpT(T* targetValue, const T& fromValue, const T& toValue, float seconds)
        : QCBot(0.0f), from(fromValue), to(toValue), time(seconds), target(targetValue) {}

    int32_t Tick(float dt) override {
        elapsed += dt;
        const float t = time > 0.0f ? elapsed / time : 1.0f;
        if (t <= 0.0f) {
            *target = from;
        } else if (t >= 1.0f) {
            *target = to;
        } else {
            target->x = from.x + (to.x - from.x) * t;
            target->y = from.y + (to.y - from.y) * t;
        }
        if (elapsed < time) return 0;
        Finish();
        return kFinished;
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
