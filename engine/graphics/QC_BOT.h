#pragma once
// Two bot families, whose names differ by little (QC_BOT_MOVE here, QCBot_Move in QCBot.h). This
// family, the engine bots: each answers the bot messages itself, moves or fades one target it
// does not own, reports its end through a completion record and (all but QC_BOT_MOVE_ON) runs
// before every other bot in its list. Use it for what code sets up in one go: a window's
// transitions and a single slide, fade or flight. QC_BOT_MOVE starts from wherever its transform
// is when its delay ends and may take its time from a speed.
// The QCBot family of QCBot.h has a start delay, start and finish callbacks and a child list of
// further bots, and a subclass writes only OnStart, Tick and Finish: use it for what a window's
// XML describes, for a bot that drives others, and for timers and interpolations handed to a
// callback. QCBot_Move puts its transform at the begin point at once.

#include <cstdint>
#include <string>

#include "engine/core/QORParse.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/QC_BASE.h"
#include "engine/graphics/QS_TRANSFORM3.h"

struct QC_MESH;

// The engine's own bots: colour fades, linear, Bezier and relative movers, a sleeper and a
// transform interpolator. Each holds a target it does not own and a completion record, fired
// (its function called with its user data) when the bot ends. All but QC_BOT_MOVE_ON run first
// in their lists (kEnginePriority) and never draw (draw group 0).
class QC_BOT : public QC_BASE {
public:
    QC_BOT(const char* botName, bool enginePriority);

    // Calls the completion function with its user data, when one is set.
    void FireCompletion() const;
    // kSetCompletion: takes the user data, script text and function of the given record.
    bool TakeCompletion(int32_t id, intptr_t data);

    QS_DELEGATE completion;
};

// Fades the colour of every vertex of a mesh to a target colour over a duration; the target is
// written only by the finishing tick.
class QC_BOT_COLOR : public QC_BOT {
public:
    QC_BOT_COLOR(QC_MESH* mesh, float duration, float startDelay, uint32_t targetArgb);
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    QC_MESH* mesh = nullptr;
    uint32_t target = 0;
    uint32_t start = 0;
    int32_t differences[4] = {};  // red, green, blue, alpha: target minus start
    float elapsed = 0.0f;
    float duration = 0.0f;
    float remaining = 0.0f;
    float startDelay = 0.0f;

protected:
    QC_BOT_COLOR(const char* botName, float duration, float startDelay, uint32_t targetArgb);
    virtual uint32_t ReadColour() const;
    virtual void WriteColour(uint32_t argb);
    void CaptureStart();

private:
    void FinishFade();
};

// The same fade on one 32-bit ARGB variable.
class QC_BOT_COLOR_QS : public QC_BOT_COLOR {
public:
    QC_BOT_COLOR_QS(float duration, uint32_t* variable, uint32_t targetArgb, float startDelay);

    uint32_t* variable = nullptr;

protected:
    uint32_t ReadColour() const override;
    void WriteColour(uint32_t argb) override;
};

// Moves a transform in a straight line to a target point.
class QC_BOT_MOVE : public QC_BOT {
public:
    QC_BOT_MOVE(float time, float speed, QS_TRANSFORM3* transform, float x, float y, float z, float startDelay);
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    QS_TRANSFORM3* transform = nullptr;
    QOR::Vector3 startPoint;
    QOR::Vector3 targetPoint;
    float startDelay = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float inverseDuration = 0.0f;
    float speed = 0.0f;

private:
    void CaptureStart();
    int32_t End();
};

// Moves a transform along a cubic Bezier curve by adding the curve's steps to its position.
class QC_BOT_MOVE_CUBEBEZIER : public QC_BOT {
public:
    QC_BOT_MOVE_CUBEBEZIER(QS_TRANSFORM3* transform, const QOR::Vector3& control1, const QOR::Vector3& control2,
                           const QOR::Vector3& end, float time, float speed, float startDelay);
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    QS_TRANSFORM3* transform = nullptr;
    QOR::Vector3 control1;
    QOR::Vector3 control2;
    QOR::Vector3 endPoint;
    float time = 0.0f;
    float speed = 0.0f;
    float startDelay = 0.0f;
    QOR::Vector3 startPoint;
    float t = 0.0f;
    float remaining = 0.0f;

private:
    void CaptureStart();
};

// Moves a transform along a quadratic Bezier curve; it ends exactly at the end point.
class QC_BOT_MOVE_QUADBEZIER : public QC_BOT {
public:
    QC_BOT_MOVE_QUADBEZIER(QS_TRANSFORM3* transform, const QOR::Vector3& control, const QOR::Vector3& end, float time,
                           float speed, float startDelay);
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    QS_TRANSFORM3* transform = nullptr;
    QOR::Vector3 control;
    QOR::Vector3 endPoint;
    float time = 0.0f;
    float speed = 0.0f;
    float startDelay = 0.0f;
    QOR::Vector3 startPoint;
    float t = 0.0f;
    float remaining = 0.0f;

private:
    void CaptureStart();
    QOR::Vector3 PointAt(float at) const;
    int32_t End();
};

// Moves a transform by an offset over a time, adding to whatever else moves it. No start delay,
// no name, ordinary priority.
class QC_BOT_MOVE_ON : public QC_BOT {
public:
    QC_BOT_MOVE_ON(float time, float speed, QS_TRANSFORM3* transform, float offsetX, float offsetY);
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    QS_TRANSFORM3* transform = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float time = 0.0f;
    float speed = 0.0f;
    float duration = 0.0f;
    float remaining = 0.0f;
};

// Waits, then fires its completion.
class QC_BOT_SLEEP : public QC_BOT {
public:
    // The record, when given, is copied at once.
    QC_BOT_SLEEP(float time, const QS_DELEGATE* record);
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    float remaining = 0.0f;
};

// Interpolates a transform's anchor, rotation, scale and position to a goal's world transform.
class QC_BOT_TRANSFORM : public QC_BOT {
public:
    // The goal is flattened through its parent chain now.
    QC_BOT_TRANSFORM(float time, QS_TRANSFORM3* target, const QS_TRANSFORM3& goal, float startDelay);
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    QS_TRANSFORM3* target = nullptr;
    QS_TRANSFORM3 start;
    QS_TRANSFORM3 goal;
    float startDelay = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;

private:
    int32_t End();
};

// After a time, copies a stored value of a transform type over its target and fires its
// completion; windows use it for their instant transitions.
template <typename T>
class QT_BOT_SLEEP : public QC_BOT {
public:
    QT_BOT_SLEEP(T* targetValue, const T& storedValue, float time)
        : QC_BOT("bot_sleep_template", true), target(targetValue), stored(storedValue), remaining(time) {}

    int32_t HandleMessage(int32_t id, float, float, float, intptr_t data) override;

    T* target = nullptr;
    T stored;
    float remaining = 0.0f;
};

namespace QOR {
// Null when memory runs out.
QC_BOT_COLOR* CreateColorBot(QC_MESH* mesh, float duration, float startDelay, uint32_t targetArgb);
}  // namespace QOR

template <typename T>
int32_t QT_BOT_SLEEP<T>::HandleMessage(int32_t id, float, float, float, intptr_t data) {
    if (TakeCompletion(id, data)) return 0;
    if (id != kTick) return 0;
    remaining -= QOR::gHooks.frameTime.load();
    if (remaining > 0.0f) return 0;
    if (target) target->Assign(stored);
    FireCompletion();
    return kFinished;
}
