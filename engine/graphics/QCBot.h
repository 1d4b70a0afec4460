#pragma once
// Two bot families, whose names differ by little (QCBot_Move here, QC_BOT_MOVE in QC_BOT.h).
// This family, QCBot: a subclass writes OnStart, Tick and Finish; the base brings the start
// delay, a start and a finish callback and a child list in which a bot may run further bots. Use
// it for what a window's XML describes (the factories read property maps), for a bot that drives
// others (a loop's legs, a show's fade), and for the game's timers and interpolations handed to
// a callback. QCBot_Move puts its transform at the begin point at once and moves x and y to the
// end point over a time.
// The engine bots of QC_BOT.h answer the bot messages themselves, move or fade one target set up
// in code, report their end through a completion record and (all but QC_BOT_MOVE_ON) run before
// every other bot in their list: use them for a window's transitions and a single slide, fade or
// flight. QC_BOT_MOVE starts from wherever its transform is when its delay ends and may take its
// time from a speed.

#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/QORParse.h"
#include "engine/core/QS_COLORf.h"
#include "engine/graphics/QCBotList.h"
#include "engine/graphics/QC_BASE.h"

class G_ANIMATION;
class QCPropertyMap;
struct QS_TRANSFORM3;

// Bots with a start delay. A one-shot QCTimer in the bot's own child list runs out the delay;
// its callback switches the bot to running and calls OnStart; from the next tick on, each tick
// updates the child list and then calls Tick. A bot may start further bots in its child list.
class QCBot : public QC_BASE {
public:
    explicit QCBot(float startDelay);
    // Deletes the bots left in the child list.
    ~QCBot() override;

    // kTick runs the current step and answers its result; kFinishNow calls Finish.
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;
    virtual void OnStart();
    virtual int32_t Tick(float dt) = 0;
    virtual void Finish();

    Callback<int32_t()> startCallback;
    Callback<int32_t()> finishCallback;
    QCBotList children;
    float startDelay = 0.0f;

protected:
    // Calls the finish callback when one is set.
    void FireFinish();

private:
    int32_t OnDelayElapsed();

    bool running = false;
};

// Moves a transform's x and y from a begin point to an end point over a time; z is untouched.
class QCBot_Move : public QCBot {
public:
    // Puts the transform's x and y at the begin point at once.
    QCBot_Move(QS_TRANSFORM3* transform, const QOR::Vector3& begin, const QOR::Vector3& end, float time, float delay);
    // "delay", "time", "position_begin", "position_end"; null when memory runs out.
    static QCBot_Move* CreateFromProperties(const QCPropertyMap& properties, QS_TRANSFORM3* transform);

    int32_t Tick(float dt) override;
    // The next tick ends at the end point.
    void Finish() override;

    QOR::Vector3 begin;
    QOR::Vector3 end;
    float time = 0.0f;
    float elapsed = 0.0f;
    QS_TRANSFORM3* transform = nullptr;
};

// Moves a transform back and forth between two points for ever, one QCBot_Move per leg, with a
// pause before every leg but the first; the finish callback is called at the end of each leg.
class QCBot_MoveLoop : public QCBot {
public:
    QCBot_MoveLoop(QS_TRANSFORM3* transform, const QOR::Vector3& begin, const QOR::Vector3& end, float legTime,
                   float legDelay, float delay);
    // "delay_step" (the pause), "delay", "time" (of a leg), "position_end", "position_begin".
    static QCBot_MoveLoop* CreateFromProperties(const QCPropertyMap& properties, QS_TRANSFORM3* transform);

    void OnStart() override;
    int32_t Tick(float dt) override;
    // Deletes the legs; the loop ends on its next tick.
    void Finish() override;

    QOR::Vector3 begin;
    QOR::Vector3 end;
    float legTime = 0.0f;
    float legDelay = 0.0f;
    const QOR::Vector3* target = nullptr;  // begin or end
    QS_TRANSFORM3* transform = nullptr;

private:
    // A leg from the given point to the target, in the child list.
    void AddLeg(const QOR::Vector3& from, float delay);
    int32_t OnLegFinished();
};

// Plays an animation from its first frame (or its last, without "reverese") until it stops.
class QCBot_Animation : public QCBot {
public:
    QCBot_Animation(G_ANIMATION* animation, float delay);
    // "delay".
    static QCBot_Animation* CreateFromProperties(const QCPropertyMap& properties, G_ANIMATION* animation);

    void OnStart() override;
    int32_t Tick(float dt) override;

    G_ANIMATION* animation = nullptr;
};

namespace QOR {
// a at t <= 0, b at t >= 1, else a + (b - a) x t per component.
QS_COLORf LerpColor(const QS_COLORf& a, const QS_COLORf& b, float t);
// A float or colour interpolated between two values.
inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline QS_COLORf LerpValue(const QS_COLORf& a, const QS_COLORf& b, float t) { return LerpColor(a, b, t); }
}  // namespace QOR

// Interpolates a value (float or QS_COLORf) from one end to the other over a time and hands
// each step's value to its callback; the last call gets the end value exactly.
template <typename T>
class QCBot_LerpTick : public QCBot {
public:
    using ValueCallback = Callback<void(const T& value)>;

    QCBot_LerpTick(float timeSeconds, const T& fromValue, const T& toValue, float delay, ValueCallback valueCallback)
        : QCBot(delay), from(fromValue), to(toValue), current(fromValue), time(timeSeconds), callback(valueCallback) {}

    int32_t Tick(float dt) override {
        elapsed += dt;
        if (time <= elapsed) {
            Finish();
            return kFinished;
        }
        float t = elapsed / time;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        current = QOR::LerpValue(from, to, t);
        callback(current);
        return 0;
    }

    // The end value, then the finish function.
    void Finish() override {
        current = to;
        callback(to);
        FireFinish();
    }

    T from;
    T to;
    T current;
    float time = 0.0f;
    float elapsed = 0.0f;
    ValueCallback callback;
};

// Pops a transform's scale: a growth from the base to the target scale, then a sine around the
// target that dies out exponentially; repeats from the base scale when asked to.
class QCBot_Blob : public QCBot {
public:
    // Names the bot "QCBot_Blob" and sets the transform's x and y scale to the base at once.
    QCBot_Blob(float duration, float amplitude, QS_TRANSFORM3* transform, float frequency, float decay, float baseScale,
               float targetScale, float delay);

    int32_t Tick(float dt) override;
    // Unless repeating: the end of the run at the target scale.
    void Finish() override;

    QS_TRANSFORM3* transform = nullptr;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float frequency = 0.0f;
    float amplitude = 0.0f;
    float decay = 0.0f;
    float baseScale = 1.0f;
    float targetScale = 1.0f;
    uint8_t grown = 0;
    uint8_t repeat = 0;
};

// Waits for a time, then calls its finish callback and ends.
class QCBot_Tick : public QCBot {
public:
    QCBot_Tick(float timeSeconds, float delay);

    int32_t Tick(float dt) override;
    void Finish() override;

    float time = 0.0f;
    float elapsed = 0.0f;
};

namespace QOR {
// Effects are owned polymorphic objects with an update operation that answers true when done.
template <typename Effect>
void DeleteEffects(std::vector<Effect*>& effects) {
    for (Effect* effect : effects) delete effect;
    effects.clear();
    effects.shrink_to_fit();
}

// Updates each effect once, in order; a finished one is erased and deleted, and the effect that
// moves into its place is still updated in this call.
template <typename Effect>
void UpdateEffects(std::vector<Effect*>& effects) {
    for (size_t i = 0; i < effects.size();) {
        Effect* effect = effects[i];
        if (effect->Update()) {
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
            delete effect;
        } else {
            ++i;
        }
    }
}
}  // namespace QOR
