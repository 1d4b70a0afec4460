/*
 * Runs bots that act on a transform, an animation or a callback after a start delay. HandleMessage
 * is the entry: it updates the child list first, where a timer counts the delay and then switches
 * the bot to running through OnDelayElapsed, and from the following tick on it calls the
 * subclass's Tick with the frame time. Tick answers kFinished to end the bot, usually after
 * FireFinish. Finish is a request from outside, and in the timed bots here it mostly moves the
 * elapsed time to the end so that a later Tick does the ending.
 */
#include "engine/graphics/QCBot.h"

#include <cmath>
#include <new>

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/QCTimer.h"
#include "engine/graphics/QS_TRANSFORM3.h"

namespace {
QOR::Vector3 ReadPoint(const QCPropertyMap& properties, const char* key) {
    QOR::Vector3 point;
    QOR::ParseVector3(point, properties.GetString(key));
    return point;
}

float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
}  // namespace

// --- QCBot

QCBot::QCBot(float delay) : startDelay(delay) {
    // The delay timer is an ordinary child, so the delay advances just when this bot's own ticks
    // update the list.
    children.Add(new QCTimer(delay, Callback<int32_t()>::Of<&QCBot::OnDelayElapsed>(this)));
}

QCBot::~QCBot() {
    children.DeleteAll();
}

int32_t QCBot::OnDelayElapsed() {
    // This runs inside children.Update, so a bot that OnStart adds to the list is still reached in
    // the same pass.
    running = true;
    OnStart();
    return 0;
}

int32_t QCBot::HandleMessage(int32_t id, float, float, float, intptr_t) {
    if (id == kFinishNow) {
        // The answer is 0 even though the bot was told to finish: the list deletes a bot on a
        // tick's kFinished, so removal waits for Tick.
        Finish();
        return 0;
    }
    if (id != kTick) return 0;
    // The step in force when the tick began: OnStart runs in the tick in which the delay runs
    // out, the first Tick one frame later.
    const bool wasRunning = running;
    children.Update();
    if (!wasRunning) return 0;
    return Tick(QOR::gHooks.frameTime.load());
}

void QCBot::OnStart() {}
void QCBot::Finish() {}

void QCBot::FireFinish() {
    finishCallback();
}

// --- QCBot_Move

QCBot_Move::QCBot_Move(QS_TRANSFORM3* target, const QOR::Vector3& from, const QOR::Vector3& to, float seconds,
                       float delay)
    : QCBot(delay), begin(from), end(to), time(seconds), transform(target) {
    if (transform) {
        transform->position.x = begin.x;
        transform->position.y = begin.y;
    }
}

QCBot_Move* QCBot_Move::CreateFromProperties(const QCPropertyMap& properties, QS_TRANSFORM3* transform) {
    return new (std::nothrow) QCBot_Move(transform, ReadPoint(properties, "position_begin"),
                                         ReadPoint(properties, "position_end"), properties.GetFloat("time"),
                                         properties.GetFloat("delay"));
}

int32_t QCBot_Move::Tick(float dt) {
    elapsed += dt;
    // A time of 0 or less counts as complete at once, which avoids the division. With time 2 and
    // elapsed 0.5, t is 0.25, and a move from x 10 to x 30 stands at 15.
    const float t = time > 0.0f ? Clamp01(elapsed / time) : 1.0f;
    if (transform) {
        transform->position.x = begin.x + (end.x - begin.x) * t;
        transform->position.y = begin.y + (end.y - begin.y) * t;
    }
    if (elapsed >= time) {
        // The position for t = 1 is already written here, so the callback sees the transform at
        // its destination.
        FireFinish();
        return kFinished;
    }
    return 0;
}

void QCBot_Move::Finish() {
    // Moves the clock and nothing else. The next Tick sets the position, fires the callback and
    // ends the bot, so the callback isn't fired twice.
    elapsed = time;
}

// --- QCBot_MoveLoop

QCBot_MoveLoop::QCBot_MoveLoop(QS_TRANSFORM3* target, const QOR::Vector3& from, const QOR::Vector3& to,
                               float legSeconds, float pause, float delay)
    : QCBot(delay), begin(from), end(to), legTime(legSeconds), legDelay(pause), target(&end), transform(target) {}

QCBot_MoveLoop* QCBot_MoveLoop::CreateFromProperties(const QCPropertyMap& properties, QS_TRANSFORM3* transform) {
    return new (std::nothrow) QCBot_MoveLoop(transform, ReadPoint(properties, "position_begin"),
                                             ReadPoint(properties, "position_end"), properties.GetFloat("time"),
                                             properties.GetFloat("delay_step"), properties.GetFloat("delay"));
}

void QCBot_MoveLoop::AddLeg(const QOR::Vector3& from, float delay) {
    // The leg stores its own copy of the destination, so switching target later doesn't disturb a
    // leg under way.
    auto* leg = new QCBot_Move(transform, from, *target, legTime, delay);
    leg->finishCallback = Callback<int32_t()>::Of<&QCBot_MoveLoop::OnLegFinished>(this);
    children.Add(leg);
}

void QCBot_MoveLoop::OnStart() {
    target = &end;
    AddLeg(begin, 0.0f);
}

int32_t QCBot_MoveLoop::OnLegFinished() {
    // target points into this bot's own begin or end, and comparing the address tells which way
    // the last leg went.
    target = target == &end ? &begin : &end;
    // The next leg is added while the finished one is still being handled, so Tick doesn't find
    // the list empty between legs. It starts from the transform's present position because the
    // QCBot_Move constructor writes x and y at once, before the pause.
    AddLeg(transform ? transform->position : QOR::Vector3{}, legDelay);
    FireFinish();
    return 0;
}

int32_t QCBot_MoveLoop::Tick(float) {
    return children.Empty() ? kFinished : 0;
}

void QCBot_MoveLoop::Finish() {
    // While the loop is running, the emptied list makes its next Tick answer kFinished. The finish
    // callback isn't called on this path.
    children.DeleteAll();
}

// --- QCBot_Animation

QCBot_Animation::QCBot_Animation(G_ANIMATION* target, float delay) : QCBot(delay), animation(target) {}

QCBot_Animation* QCBot_Animation::CreateFromProperties(const QCPropertyMap& properties, G_ANIMATION* animation) {
    return new (std::nothrow) QCBot_Animation(animation, properties.GetFloat("delay"));
}

void QCBot_Animation::OnStart() {
    if (!animation) return;
    animation->playing = 1;
    animation->direction = 1;
    // The bot has already waited its own delay, so the animation's delay is cleared rather than
    // added to it.
    animation->startDelay = 0.0f;
    // With 8 frames this sets frame 0 when reverese is set and frame 7 when it isn't.
    animation->SetFrame(animation->reverese ? 0 : animation->frameCount - 1);
}

int32_t QCBot_Animation::Tick(float) {
    if (!animation) return kFinished;
    animation->Update();
    // The end is read from the animation's playing flag, and finishCallback isn't called here.
    return animation->playing ? 0 : kFinished;
}

// --- QOR::LerpColor

namespace QOR {
QS_COLORf LerpColor(const QS_COLORf& a, const QS_COLORf& b, float t) {
    // Returning the ends themselves keeps them free of rounding and stops t outside 0..1 from
    // overshooting.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace QOR

// --- QCBot_Blob

QCBot_Blob::QCBot_Blob(float seconds, float amplitudeValue, QS_TRANSFORM3* target, float frequencyValue,
                       float decayValue, float base, float targetValue, float delay)
    : QCBot(delay), transform(target), duration(seconds), frequency(frequencyValue), amplitude(amplitudeValue),
      decay(decayValue), baseScale(base), targetScale(targetValue) {
    name = "QCBot_Blob";
    if (transform) {
        transform->scale.x = baseScale;
        transform->scale.y = baseScale;
    }
}

int32_t QCBot_Blob::Tick(float dt) {
    constexpr float kTwoPi = 6.2831855f;
    // elapsed advances after the step is computed, so the first tick shows t = 0 and fires this
    // callback. A repeat sets elapsed back to 0, which fires it again.
    if (elapsed == 0.0f) startCallback();
    if (elapsed <= duration) {
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        float s;
        if (!grown) {
            // Growth reaches the target at t = 1 / frequency. With base 0.5, target 1 and
            // frequency 4, t = 0.125 gives 0.75 and t = 0.25 gives 1.
            s = (targetScale - baseScale) * t * frequency + baseScale;
            if (s >= targetScale) grown = 1;
        } else {
            // The sine is 0 at t = 1 / frequency, so the wave takes over from the growth without a
            // jump. With frequency 4, decay 0.5, amplitude 0.3 and target 1, t = 0.3125 gives sine
            // 1 and e about 2.67, so s is about 1.11. The test on e avoids dividing by a tiny
            // number, which takes a negative decay.
            const float e = std::exp(kTwoPi * decay * t);
            const float wave = std::fabs(e) < 0.001f ? 0.0f : std::sin(kTwoPi * frequency * t) * amplitude / e;
            s = wave + targetScale;
        }
        if (transform) {
            transform->scale.x = s;
            transform->scale.y = s;
            transform->scale.z = 1.0f;
        }
        elapsed += dt;
        return 0;
    }
    if (!repeat) {
        FireFinish();
        return kFinished;
    }
    // grown must be cleared together with elapsed, or the next run would skip the growth and begin
    // with the wave.
    grown = 0;
    elapsed = 0.0f;
    if (transform) {
        transform->scale.x = baseScale;
        transform->scale.y = baseScale;
        transform->scale.z = 1.0f;
    }
    return 0;
}

void QCBot_Blob::Finish() {
    if (repeat) return;
    elapsed = duration;
    if (transform) {
        transform->scale.x = targetScale;
        transform->scale.y = targetScale;
    }
}

// --- QCBot_Tick

QCBot_Tick::QCBot_Tick(float seconds, float delay) : QCBot(delay), time(seconds) {}

int32_t QCBot_Tick::Tick(float dt) {
    elapsed += dt;
    if (time <= elapsed) {
        FireFinish();
        return kFinished;
    }
    return 0;
}

void QCBot_Tick::Finish() {
    // Makes the comparison in Tick true, so the callback comes from there.
    elapsed = time;
}
