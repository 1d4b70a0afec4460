/*
 * Bots that change a colour, a position or a whole transform over time, or simply wait. A list
 * sends kTick, and each handler reads the shared frame time, advances its own clock and, at the
 * end, fires the completion and answers kFinished, after which the list deletes the bot. Where
 * there is a start delay, the start values are taken when it runs out, so changes made to the
 * target in the meantime count. Targets are plain pointers that the bots do not own, so they must
 * stay valid until the bot has finished.
 */
#include "engine/graphics/QC_BOT.h"

#include <cmath>
#include <new>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QC_MESH.h"
#include "engine/graphics/QORGeometry.h"

namespace {
float Dt() {
    return QOR::gHooks.frameTime.load();
}

float Distance(const QOR::Vector3& a, const QOR::Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A given time is used unchanged; without one the speed gives it, and without either it is 1 s.
float MoverTime(float time, float speed, float distance) {
    // With a distance of 300 and a speed of 150 the move takes 2 s. A distance of 0 gives a time
    // of 0, which the callers must be able to handle.
    if (time == 0.0f && speed != 0.0f) return distance / speed;
    if (time == 0.0f) return 1.0f;
    return time;
}

float Lerp(float a, float b, float t) {
    // The ends are returned exactly, as a + (b - a) can miss b by a rounding error.
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return a + (b - a) * t;
}

QOR::Vector3 Lerp(const QOR::Vector3& a, const QOR::Vector3& b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// A tick spent on the start delay answers true; on the tick it runs out, begin takes the start
// values and nothing moves yet.
template <typename Begin>
bool CountDownDelay(float& startDelay, Begin begin) {
    // With a delay of 0.05 and frames of 0.02, three ticks are used up and the third calls begin;
    // the first step comes on the fourth. The overshoot of 0.01 is not carried over.
    if (!(startDelay > 0.0f)) return false;
    startDelay -= Dt();
    if (startDelay <= 0.0f) begin();
    return true;
}

// The curve movers add each step to the position, so other movers of the transform still count.
void MoveBy(QS_TRANSFORM3* transform, const QOR::Vector3& from, const QOR::Vector3& to) {
    if (!transform) return;
    transform->position.x += to.x - from.x;
    transform->position.y += to.y - from.y;
    transform->position.z += to.z - from.z;
}

int32_t Channel(uint32_t argb, int shift) {
    // Signed, so that the difference of two channels can be negative when a fade goes down.
    return static_cast<int32_t>((argb >> shift) & 0xFFu);
}
}  // namespace

// --- QC_BOT

QC_BOT::QC_BOT(const char* botName, bool enginePriority) {
    // Without a name the base's default stays.
    if (botName) name = botName;
    if (enginePriority) {
        priority = kEnginePriority;
        drawGroup = 0;
    }
}

void QC_BOT::FireCompletion() const {
    if (completion.function) completion.function(completion.userData);
}

bool QC_BOT::TakeCompletion(int32_t id, intptr_t data) {
    if (id != kSetCompletion) return false;
    // The fields are copied, so the record itself may go away after the call. A null record still
    // counts as handled and keeps the completion set before.
    if (const auto* record = reinterpret_cast<const QS_DELEGATE*>(data)) {
        completion.userData = record->userData;
        completion.script = record->script;
        completion.function = record->function;
    }
    return true;
}

// --- QC_BOT_COLOR and QC_BOT_COLOR_QS

QC_BOT_COLOR::QC_BOT_COLOR(const char* botName, float time, float delay, uint32_t targetArgb)
    : QC_BOT(botName, true), target(targetArgb), duration(time), remaining(time), startDelay(delay) {}

QC_BOT_COLOR::QC_BOT_COLOR(QC_MESH* targetMesh, float time, float delay, uint32_t targetArgb)
    : QC_BOT_COLOR("bot_color", time, delay, targetArgb) {
    // The mesh has to be set before the capture, which reads the start colour from it. With a
    // delay the capture is left to the tick on which the delay runs out.
    mesh = targetMesh;
    if (startDelay <= 0.0f) CaptureStart();
}

uint32_t QC_BOT_COLOR::ReadColour() const {
    // The first vertex stands for the whole mesh. The fade writes one colour to all vertices, so
    // differences between them are lost on the first step.
    return mesh && mesh->vertices && mesh->vertexCount > 0 ? mesh->vertices[0].colour : 0;
}

void QC_BOT_COLOR::WriteColour(uint32_t argb) {
    if (mesh && mesh->vertices) QOR::SetVertexColours(mesh->vertices, mesh->vertexCount, argb);
}

void QC_BOT_COLOR::CaptureStart() {
    start = ReadColour();
    // Red, green, blue, alpha; the handler has to use the same order to match the stored
    // differences.
    const int shifts[4] = {16, 8, 0, 24};
    for (int c = 0; c < 4; ++c) differences[c] = Channel(target, shifts[c]) - Channel(start, shifts[c]);
}

void QC_BOT_COLOR::FinishFade() {
    // The exact target is written, as the last step before it falls short of it by up to a frame.
    // The completion comes last, so its function finds the final colour.
    WriteColour(target);
    remaining = 0.0f;
    FireCompletion();
}

int32_t QC_BOT_COLOR::HandleMessage(int32_t id, float, float, float, intptr_t data) {
    if (TakeCompletion(id, data)) return 0;
    if (id == kFinishNow) {
        FinishFade();
        return 0;
    }
    if (id != kTick) return 0;
    if (CountDownDelay(startDelay, [this] { CaptureStart(); })) return 0;
    // Since remaining starts out equal to duration, getting past this check also means that the
    // division by duration below is never by zero.
    if (!(remaining > 0.0f)) {
        FinishFade();
        return kFinished;
    }
    const int shifts[4] = {16, 8, 0, 24};
    uint32_t argb = 0;
    for (int c = 0; c < 4; ++c) {
        // Counted from the start colour and not from the last step, so rounding does not build up:
        // from 0 to 200 in 2 s, 0.5 s gives 50. The clock moves on only after the write, so the
        // first step shows the start colour.
        const float value = static_cast<float>(differences[c]) * elapsed / duration + static_cast<float>(Channel(start, shifts[c]));
        // The mask keeps a channel from spilling into its neighbours.
        argb |= (static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFFu) << shifts[c];
    }
    WriteColour(argb);
    elapsed += Dt();
    remaining -= Dt();
    return 0;
}

QC_BOT_COLOR_QS::QC_BOT_COLOR_QS(float time, uint32_t* targetVariable, uint32_t targetArgb, float delay)
    : QC_BOT_COLOR("bot_color", time, delay, targetArgb) {
    // Captured here and not in the base constructor, which runs before the variable is known.
    variable = targetVariable;
    if (startDelay <= 0.0f) CaptureStart();
}

uint32_t QC_BOT_COLOR_QS::ReadColour() const {
    return variable ? *variable : 0;
}

void QC_BOT_COLOR_QS::WriteColour(uint32_t argb) {
    if (variable) *variable = argb;
}

namespace QOR {
QC_BOT_COLOR* CreateColorBot(QC_MESH* mesh, float duration, float startDelay, uint32_t targetArgb) {
    // When memory runs out the result is null instead of an exception.
    return new (std::nothrow) QC_BOT_COLOR(mesh, duration, startDelay, targetArgb);
}
}  // namespace QOR

// --- QC_BOT_MOVE

QC_BOT_MOVE::QC_BOT_MOVE(float time, float speedValue, QS_TRANSFORM3* target, float x, float y, float z, float delay)
    : QC_BOT("bot_move", true), transform(target), targetPoint{x, y, z}, startDelay(delay), duration(time),
      speed(speedValue) {
    if (startDelay <= 0.0f) CaptureStart();
}

void QC_BOT_MOVE::CaptureStart() {
    if (transform) startPoint = transform->position;
    duration = MoverTime(duration, speed, Distance(startPoint, targetPoint));
    // The duration is 0 when a speed is given and the transform is already at the target; the 0
    // here avoids the division.
    inverseDuration = duration != 0.0f ? 1.0f / duration : 0.0f;
}

int32_t QC_BOT_MOVE::End() {
    // Placed exactly on the target before the completion fires, so its function sees the final
    // position. With the transform dropped, later ticks write nothing to it.
    if (transform) transform->position = targetPoint;
    transform = nullptr;
    FireCompletion();
    return kFinished;
}

int32_t QC_BOT_MOVE::HandleMessage(int32_t id, float, float, float, intptr_t data) {
    if (TakeCompletion(id, data)) return 0;
    if (id == kFinishNow) {
        // Puts the clock past the end, so that a later tick takes the end branch and answers
        // kFinished.
        elapsed = duration + 1.0f;
        End();
        return 0;
    }
    if (id != kTick) return 0;
    if (CountDownDelay(startDelay, [this] { CaptureStart(); })) return 0;
    if (elapsed > duration) return End();
    float t = elapsed * inverseDuration;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Written as an absolute position between start and target, so it overrides whatever else
    // moved the transform since the last tick.
    if (transform) transform->position = Lerp(startPoint, targetPoint, t);
    elapsed += Dt();
    return 0;
}

// --- QC_BOT_MOVE_CUBEBEZIER

QC_BOT_MOVE_CUBEBEZIER::QC_BOT_MOVE_CUBEBEZIER(QS_TRANSFORM3* target, const QOR::Vector3& c1,
                                               const QOR::Vector3& c2, const QOR::Vector3& end, float timeValue,
                                               float speedValue, float delay)
    : QC_BOT("bot_move_cubebezier", true), transform(target), control1(c1), control2(c2), endPoint(end),
      time(timeValue), speed(speedValue), startDelay(delay) {
    if (startDelay <= 0.0f) CaptureStart();
}

void QC_BOT_MOVE_CUBEBEZIER::CaptureStart() {
    if (transform) startPoint = transform->position;
    time = MoverTime(time, speed, Distance(startPoint, endPoint));
    t = 0.0f;
    // The countdown can only be set once the time is known, which may depend on the distance from
    // the captured start.
    remaining = time;
}

int32_t QC_BOT_MOVE_CUBEBEZIER::HandleMessage(int32_t id, float, float, float, intptr_t data) {
    if (TakeCompletion(id, data)) return 0;
    if (id == kFinishNow) {
        remaining = 0.0f;
        FireCompletion();
        return 0;
    }
    if (id != kTick) return 0;
    if (CountDownDelay(startDelay, [this] { CaptureStart(); })) return 0;
    // Checked before the step, so the bot finishes on the tick after the time has been used up.
    if (!(remaining > 0.0f)) {
        remaining = 0.0f;
        FireCompletion();
        return kFinished;
    }
    const float dt = Dt();
    const float step = time != 0.0f ? dt / time : 1.0f;
    QOR::Vector3 p0, p1;
    // Both points come from the curve itself, and only their difference is added to the transform.
    // With a time of 2 s and a frame of 0.5 s the step is 0.25, so the first tick adds the way
    // from t 0 to t 0.25.
    QOR::BezierCubic(p0, startPoint, control1, control2, endPoint, t);
    QOR::BezierCubic(p1, startPoint, control1, control2, endPoint, t + step);
    MoveBy(transform, p0, p1);
    t += step;
    remaining -= dt;
    return 0;
}

// --- QC_BOT_MOVE_QUADBEZIER

QC_BOT_MOVE_QUADBEZIER::QC_BOT_MOVE_QUADBEZIER(QS_TRANSFORM3* target, const QOR::Vector3& c, const QOR::Vector3& end,
                                               float timeValue, float speedValue, float delay)
    : QC_BOT("bot_move_quadbezier", true), transform(target), control(c), endPoint(end), time(timeValue),
      speed(speedValue), startDelay(delay) {
    if (startDelay <= 0.0f) CaptureStart();
}

void QC_BOT_MOVE_QUADBEZIER::CaptureStart() {
    if (transform) startPoint = transform->position;
    time = MoverTime(time, speed, Distance(startPoint, endPoint));
    t = 0.0f;
    remaining = time;
}

QOR::Vector3 QC_BOT_MOVE_QUADBEZIER::PointAt(float at) const {
    // The ends bypass the formula and are therefore exact.
    if (at == 0.0f) return startPoint;
    if (at == 1.0f) return endPoint;
    const float u = 1.0f - at;
    // The weights of start, control and end add up to 1: halfway along the curve they are 0.25,
    // 0.5 and 0.25.
    auto mix = [&](float s, float c, float e) { return u * u * s + 2.0f * at * u * c + at * at * e; };
    return {mix(startPoint.x, control.x, endPoint.x), mix(startPoint.y, control.y, endPoint.y),
            mix(startPoint.z, control.z, endPoint.z)};
}

int32_t QC_BOT_MOVE_QUADBEZIER::End() {
    remaining = 0.0f;
    // Unlike the steps, this sets an absolute position, so shifts made by other movers during the
    // flight are dropped here.
    if (transform) transform->position = endPoint;
    FireCompletion();
    return kFinished;
}

int32_t QC_BOT_MOVE_QUADBEZIER::HandleMessage(int32_t id, float, float, float, intptr_t data) {
    if (TakeCompletion(id, data)) return 0;
    if (id == kFinishNow) {
        End();
        return 0;
    }
    if (id != kTick) return 0;
    if (CountDownDelay(startDelay, [this] { CaptureStart(); })) return 0;
    const float dt = Dt();
    // Counted down before the check, so the bot ends on the very tick that uses up the time and
    // does not take that tick's step.
    remaining -= dt;
    if (!(remaining > 0.0f)) return End();
    const float step = time != 0.0f ? dt / time : 1.0f;
    const QOR::Vector3 p0 = PointAt(t);
    const QOR::Vector3 p1 = PointAt(t + step);
    MoveBy(transform, p0, p1);
    t += step;
    return 0;
}

// --- QC_BOT_MOVE_ON

QC_BOT_MOVE_ON::QC_BOT_MOVE_ON(float timeValue, float speedValue, QS_TRANSFORM3* target, float dx, float dy)
    : QC_BOT(nullptr, false), transform(target), offsetX(dx), offsetY(dy), time(timeValue), speed(speedValue) {
    // The path length is that of the straight offset: 30, 40 is 50 long and takes 2 s at a speed
    // of 25. The start needs no capture, as the motion is purely relative.
    duration = MoverTime(time, speed, std::sqrt(dx * dx + dy * dy));
    remaining = duration;
}

int32_t QC_BOT_MOVE_ON::HandleMessage(int32_t id, float, float, float, intptr_t data) {
    if (TakeCompletion(id, data)) return 0;
    if (id != kTick) return 0;
    const float dt = Dt();
    remaining -= dt;
    // A remainder of exactly 0 still moves: 2 s in frames of 0.5 s gives four steps, and the fifth
    // tick finishes.
    if (remaining < 0.0f) {
        FireCompletion();
        return kFinished;
    }
    if (transform && duration != 0.0f) {
        // An equal share per second: an offset of 30 over 2 s moves 7.5 in a frame of 0.5 s.
        transform->position.x += offsetX / duration * dt;
        transform->position.y += offsetY / duration * dt;
    }
    return 0;
}

// --- QC_BOT_SLEEP

QC_BOT_SLEEP::QC_BOT_SLEEP(float time, const QS_DELEGATE* record) : QC_BOT("bot_sleep", true), remaining(time) {
    // Uses the same path as the message, so the record is copied here and need not outlive the
    // constructor.
    if (record) TakeCompletion(kSetCompletion, reinterpret_cast<intptr_t>(record));
}

int32_t QC_BOT_SLEEP::HandleMessage(int32_t id, float, float, float, intptr_t data) {
    if (TakeCompletion(id, data)) return 0;
    if (id == kFinishNow) {
        remaining = 0.0f;
        FireCompletion();
        return 0;
    }
    if (id != kTick) return 0;
    remaining -= Dt();
    if (remaining > 0.0f) return 0;
    remaining = 0.0f;
    FireCompletion();
    return kFinished;
}

// --- QC_BOT_TRANSFORM

QC_BOT_TRANSFORM::QC_BOT_TRANSFORM(float time, QS_TRANSFORM3* targetTransform, const QS_TRANSFORM3& goalTransform,
                                   float delay)
    : QC_BOT("bot_transform", true), target(targetTransform), startDelay(delay), duration(time) {
    // The goal is worked out once, here; later changes to goalTransform do not alter the course,
    // even while a delay is running.
    goalTransform.GetWorld(goal);
    if (startDelay <= 0.0f && target) start = *target;
}

int32_t QC_BOT_TRANSFORM::End() {
    if (target) {
        // Copied field by field, because assigning the whole transform would also replace the
        // target's parent.
        target->anchor = goal.anchor;
        target->position = goal.position;
        target->rotation = goal.rotation;
        target->scale = goal.scale;
    }
    target = nullptr;
    elapsed = duration + 1.0f;
    FireCompletion();
    return kFinished;
}

int32_t QC_BOT_TRANSFORM::HandleMessage(int32_t id, float, float, float, intptr_t data) {
    if (TakeCompletion(id, data)) return 0;
    if (id == kFinishNow) {
        End();
        return 0;
    }
    if (id != kTick) return 0;
    if (CountDownDelay(startDelay, [this] { if (target) start = *target; })) return 0;
    // The clock moves first, so the very first step already leaves the start: with a duration of 1
    // s and a frame of 0.25 s it lands at t 0.25.
    elapsed += Dt();
    if (elapsed > duration) return End();
    const float t = duration > 0.0f ? elapsed / duration : 1.0f;
    if (target) {
        target->anchor = Lerp(start.anchor, goal.anchor, t);
        target->rotation = Lerp(start.rotation, goal.rotation, t);
        target->scale = Lerp(start.scale, goal.scale, t);
        target->position = Lerp(start.position, goal.position, t);
    }
    return 0;
}
