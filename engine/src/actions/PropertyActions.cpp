/*
 * Animates a node's position, rotation, scale, opacity or visibility over a duration. The
 * factories store the settings, startWithTarget() reads the node's state at that moment, and
 * update(t) works out the value for the progress t, where 1 is the end. So startWithTarget() has
 * to run before update(). The relative forms store a change, while the absolute ones store a goal
 * and derive the change at each start. Position actions add up with other movement of the node;
 * rotation, scale and opacity are computed from the start value and overwrite outside changes.
 */
#include <cmath>

#include "engine/Node.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/Blink.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"

namespace engine {

namespace {
// Incremental placement: whatever moved the node since our last step (code, other actions) is kept by shifting
// our start point by it, then we put the node where our own path says.
void placeIncrementally(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
    const Vec2 current = target->getPosition();
    // With start 0 and a path of 100, t = 0.5 puts the node at 50. If other code then moves it to
    // 60, the next step at t = 0.75 shifts start by 10 and places the node at 10 + 75 = 85.
    start += current - previous;
    const Vec2 next = start + offset;
    target->setPosition(next);
    // This must be the position just set, or our own step would count as outside movement next
    // time and be added twice.
    previous = next;
}
} // namespace

// --- MoveBy / MoveTo --------------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createWithInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    initWithDuration(duration);
    m_delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the same point, so the first step finds no shift unless something moved the
    // node in between. Two moves on one node each see the other's steps as outside movement, and
    // so their paths add up.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target)
        placeIncrementally(m_target, m_start, m_previous, m_delta * t);
}

MoveBy* MoveBy::clone() const {
    return withTagOf(MoveBy::create(m_duration, m_delta));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWithInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    // The delta is only a placeholder here, because the distance depends on where the node stands
    // when the action starts.
    MoveBy::init(duration, Vec2::ZERO);
    m_end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out afresh at each start, so a second run from another place still heads for m_end.
    // It is not corrected on the way: if other code shifts the node by 10 during the run, it
    // finishes 10 past m_end.
    m_delta = m_end - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    // Copies m_end and not m_delta, which is valid only for the start position of this run.
    return withTagOf(MoveTo::create(m_duration, m_end));
}

// --- JumpBy / JumpTo --------------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createWithInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target)
        return;
    // The fraction of the current jump. With 2 jumps, t = 0.25 gives f = 0.5, the middle of the
    // first jump, and t = 0.5 gives 0, the landing between the two. From t = 1 on it is fixed at
    // 0, so the action ends without lift. Zero jumps give a plain straight move.
    const float f = t >= 1.f ? 0.f : std::fmod(t * static_cast<float>(m_jumps), 1.f);
    // A parabola that is 0 at f = 0 and f = 1; the factor 4 makes its peak exactly m_height, since
    // 4 * 0.5 * 0.5 = 1.
    const float lift = m_height * 4.f * f * (1.f - f);
    placeIncrementally(m_target, m_start, m_previous, Vec2(m_delta.x * t, m_delta.y * t + lift));
}

JumpBy* JumpBy::clone() const {
    return withTagOf(JumpBy::create(m_duration, m_delta, m_height, m_jumps));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createWithInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    JumpBy::init(duration, Vec2::ZERO, height, jumps);
    m_end = position;
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The base start has stored the start position; only now can the goal be turned into the
    // offset that JumpBy::update() scales by t.
    m_delta = m_end - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return withTagOf(JumpTo::create(m_duration, m_end, m_height, m_jumps));
}

// --- BezierBy / BezierTo ----------------------------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createWithInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    initWithDuration(duration);
    m_config = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target)
        return;
    const float u = 1.f - t;
    auto cubic = [&](float c1, float c2, float end) {
        // A cubic Bezier curve whose first point is the start itself, offset zero, so its u * u *
        // u term drops out. At t = 0.5 the weights are 0.375, 0.375 and 0.125; at t = 1 only end
        // is left, with weight 1.
        return 3.f * u * u * t * c1 + 3.f * u * t * t * c2 + t * t * t * end;
    };
    const Vec2 offset(cubic(m_config.controlPoint1.x, m_config.controlPoint2.x, m_config.endPosition.x),
                      cubic(m_config.controlPoint1.y, m_config.controlPoint2.y, m_config.endPosition.y));
    placeIncrementally(m_target, m_start, m_previous, offset);
}

BezierBy* BezierBy::clone() const {
    return withTagOf(BezierBy::create(m_duration, m_config));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createWithInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    BezierBy::init(duration, config);
    // The points as given are kept apart because each start overwrites m_config with offsets. Both
    // later starts and clone() need the untouched values.
    m_absolute = config;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 from = target->getPosition();
    // BezierBy::update() expects offsets from the start point. For a node at 100, an absolute
    // control point at 150 becomes 50.
    m_config.controlPoint1 = m_absolute.controlPoint1 - from;
    m_config.controlPoint2 = m_absolute.controlPoint2 - from;
    m_config.endPosition = m_absolute.endPosition - from;
}

BezierTo* BezierTo::clone() const {
    return withTagOf(BezierTo::create(m_duration, m_absolute));
}

// --- RotateBy / RotateTo ----------------------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return createWithInit<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    initWithDuration(duration);
    m_angle = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read once. Each update() sets the angle from this value, so a rotation made by other code
    // during the run is overwritten, unlike with the moves.
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target)
        m_target->setRotation(m_start + m_angle * t);
}

RotateBy* RotateBy::clone() const {
    return withTagOf(RotateBy::create(m_duration, m_angle));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createWithInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    initWithDuration(duration);
    m_end = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The current angle modulo 360 (so -360 after a full turn counts as 0), then at most half a turn either way.
    m_start = std::fmod(target->getRotation(), 360.f);
    // From 350 to 10 the difference is -340, which becomes 20 below, so the node turns forward
    // through 0 and ends at 370, the same direction as 10. A difference of exactly 180 or -180
    // keeps its sign.
    float distance = std::fmod(m_end - m_start, 360.f);
    if (distance > 180.f)
        distance -= 360.f;
    if (distance < -180.f)
        distance += 360.f;
    m_distance = distance;
}

void RotateTo::update(float t) {
    if (m_target)
        m_target->setRotation(m_start + m_distance * t);
}

RotateTo* RotateTo::clone() const {
    return withTagOf(RotateTo::create(m_duration, m_end));
}

// --- ScaleTo / ScaleBy ------------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    // One factor serves both axes.
    return createWithInit<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    initWithDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so the node grows or shrinks smoothly from its present scale on each
    // axis.
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (m_target)
        m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

ScaleTo* ScaleTo::clone() const {
    return withTagOf(ScaleTo::create(m_duration, m_endX, m_endY));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return finishCreate(new (std::nothrow) ScaleBy(), [&](ScaleBy* a) {
        // The factors need fields of their own: init() puts them into the end scale too, but
        // startWithTarget() replaces that with a product.
        a->m_byX = scaleX;
        a->m_byY = scaleY;
        return a->init(duration, scaleX, scaleY);
    });
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale that the base call has just read. A node at scale 2 with factor 3 ends
    // at 6, and a second run from there ends at 18.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

ScaleBy* ScaleBy::clone() const {
    // Passes the factors, since after a start m_endX and m_endY hold final scales and would be
    // multiplied again in the copy.
    return withTagOf(ScaleBy::create(m_duration, m_byX, m_byY));
}

// --- FadeTo / FadeIn / FadeOut ----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createWithInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    m_end = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target)
        return;
    const float value = static_cast<float>(m_start) + (static_cast<float>(m_end) - static_cast<float>(m_start)) * t;
    // Rounded to the nearest step instead of cut off: from 0 to 255, t = 0.5 gives 127.5 and so
    // 128. For t from 0 to 1 the value stays between the two ends and fits the byte.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeTo* FadeTo::clone() const {
    return withTagOf(FadeTo::create(m_duration, m_end));
}

FadeIn* FadeIn::create(float duration) {
    // Only the end is fixed. The fade begins at the opacity the node has at the start, so a node
    // already at 255 shows no change.
    return finishCreate(new (std::nothrow) FadeIn(), [&](FadeIn* a) { return a->init(duration, 255); });
}

FadeIn* FadeIn::clone() const {
    return withTagOf(FadeIn::create(m_duration));
}

FadeOut* FadeOut::create(float duration) {
    return finishCreate(new (std::nothrow) FadeOut(), [&](FadeOut* a) { return a->init(duration, 0); });
}

FadeOut* FadeOut::clone() const {
    return withTagOf(FadeOut::create(m_duration));
}

// --- Blink ------------------------------------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    return createWithInit<Blink>(duration, times);
}

bool Blink::init(float duration, int times) {
    initWithDuration(duration);
    // At least one blink, because update() divides by m_times.
    m_times = times > 0 ? times : 1;
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    // Leave the node as we found it: a hidden node stays hidden, a shown one shown.
    if (m_target)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target)
        return;
    if (t >= 1.f) {
        // The end does not depend on the blink pattern, which would leave a node that was hidden
        // at the start visible.
        m_target->setVisible(m_originalVisible);
        return;
    }
    const float slice = 1.f / static_cast<float>(m_times);
    const float m = std::fmod(t, slice);
    // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is
    // 0.5, so the node is hidden up to t = 0.25, shown until just before 0.5, then hidden again.
    m_target->setVisible(m > slice / 2.f);
}

Blink* Blink::clone() const {
    return withTagOf(Blink::create(m_duration, m_times));
}

} // namespace engine
