/*
 * Provides stateless helpers for interpolation, stepping, rotation and damping; the only state
 * carried between calls is the velocity that smoothDamp's caller owns. Functions that turn one
 * direction into another deal with zero, nearly equal and nearly opposite inputs first, because
 * the cross product is then too short to normalise into an axis. Several build on each other:
 * lookRotation falls back to fromToRotation, and rotateTowards on vectors falls back to
 * moveTowards.
 */
#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Serves both as a minimum length and as a margin on cosines. A cosine above 1 - 1e-5 means
// directions within about 0.26 degrees.
constexpr float kDirectionEpsilon = 1e-5f;
constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
const Quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// A unit vector perpendicular to the unit vector dir: up with its component along dir removed,
// so horizontal directions turn about the up axis; right when dir is vertical, so vertical
// directions tip forward.
Vec3 perpendicularTo(Vec3 dir) {
    Vec3 p = kUp - dir * glm::dot(kUp, dir);
    if (glm::dot(p, p) < kDirectionEpsilon) p = kRight - dir * glm::dot(kRight, dir);
    return glm::normalize(p);
}

// Steps length towards targetLength by at most maxDelta.
float stepLength(float length, float targetLength, float maxDelta) {
    return length + std::clamp(targetLength - length, -maxDelta, maxDelta);
}

// Rounding can make repeat return 360 itself, for example for -1e-6 degrees, and that is mapped to
// 0.
float wrapDegrees(float degrees) {
    float wrapped = repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Shared coefficients of one critically damped smoothing step.
struct DampStep {
    float omega;
    float decay;
};

// decay approximates exp(-x) with a polynomial in the denominator. The floor on smoothTime avoids
// a division by zero, and a deltaTime of 0 gives a decay of exactly 1.
DampStep dampStep(float smoothTime, float deltaTime) {
    float omega = 2.0f / std::max(0.0001f, smoothTime);
    float x = omega * deltaTime;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

// The floor on smoothTime also matters for kNoSpeedLimit: infinity times 0 would be NaN, while
// infinity times 0.0001 stays infinite.
float maxChange(float smoothTime, float maxSpeed) {
    return maxSpeed * std::max(0.0001f, smoothTime);
}

}  // namespace

bool approxEqual(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool approxEqual(Quat a, Quat b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 0.999999f;
}

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return glm::mix(a, b, clamp01(t));
}

Color lerp(Color a, Color b, float t) {
    return glm::mix(a, b, clamp01(t));
}

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float repeat(float t, float length) {
    // floor rounds towards minus infinity, so negative input wraps upwards: -30 with length 360
    // gives 330. The clamp absorbs rounding error at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
    // From 10 to 350 the difference 340 exceeds 180 and becomes -20; from 350 to 10, -340 wraps to
    // 20.
    float delta = repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 toTarget = target - current;
    float distanceSq = glm::dot(toTarget, toTarget);
    // Equal points return here because the division below would be 0 / 0. The sign of maxDelta is
    // tested separately since squaring hides it.
    if (distanceSq == 0.0f || (maxDelta >= 0.0f && distanceSq <= maxDelta * maxDelta)) {
        return target;
    }
    return current + toTarget * (maxDelta / std::sqrt(distanceSq));
}

Vec3 rotateTowards(Vec3 from, Vec3 to, float maxRadians, float maxMagnitudeDelta) {
    float fromLength = glm::length(from);
    float toLength = glm::length(to);
    // A vector this short has no dependable direction, so the step is made in a straight line.
    if (fromLength < kDirectionEpsilon || toLength < kDirectionEpsilon) {
        return moveTowards(from, to, maxMagnitudeDelta);
    }
    Vec3 fromDir = from / fromLength;
    Vec3 toDir = to / toLength;
    float cosAngle = glm::dot(fromDir, toDir);
    if (cosAngle > 1.0f - kDirectionEpsilon) return moveTowards(from, to, maxMagnitudeDelta);

    // Nearly opposite directions leave the cross product close to zero, so a perpendicular axis is
    // chosen instead.
    Vec3 axis = cosAngle < -1.0f + kDirectionEpsilon ? perpendicularTo(fromDir)
                                                     : glm::normalize(glm::cross(fromDir, toDir));
    float angle = std::atan2(glm::length(glm::cross(fromDir, toDir)), cosAngle);
    Vec3 dir = glm::angleAxis(std::min(maxRadians, angle), axis) * fromDir;
    // Direction and length step independently. From (0, 0, 2) to (4, 0, 0) with a quarter of pi
    // and a magnitude step of 1, the result points halfway between +Z and +X with length 3.
    return dir * stepLength(fromLength, toLength, maxMagnitudeDelta);
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    // angleBetween returns exactly 0 for nearly equal rotations, so this both snaps to the target
    // and avoids dividing by zero. For 90 degrees apart and maxDegrees 30, slerp gets one third.
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f) return kIdentity;
    Vec3 a = glm::normalize(from);
    Vec3 b = glm::normalize(to);
    float cosAngle = glm::dot(a, b);
    if (cosAngle > 1.0f - kDirectionEpsilon) return kIdentity;
    if (cosAngle < -1.0f + kDirectionEpsilon)
        return glm::angleAxis(glm::pi<float>(), perpendicularTo(a));
    Vec3 axis = glm::cross(a, b);
    // For unit vectors the cross product's length is the sine of the angle, and atan2 of sine and
    // cosine stays accurate where acos loses precision.
    return glm::angleAxis(std::atan2(glm::length(axis), cosAngle), glm::normalize(axis));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return kIdentity;
    Vec3 f = glm::normalize(forward);
    Vec3 right = glm::cross(up, f);
    // The limit scales with up's squared length, so the test depends on the angle and not on how
    // long up is. The negated form also sends NaN to the fallback.
    if (!(glm::dot(right, right) > 1e-10f * glm::dot(up, up))) {  // up is zero or along forward
        return fromToRotation(kForward, f);
    }
    right = glm::normalize(right);
    // The columns are where +X, +Y and +Z end up. The cross product must be f by right; the
    // reverse would mirror the basis, which no quaternion can represent.
    glm::mat3 basis(right, glm::cross(f, right), f);
    return glm::normalize(glm::quat_cast(basis));
}

float angleBetween(Vec3 a, Vec3 b) {
    // Both atan2 arguments scale with the product of the lengths, so the inputs need no
    // normalising.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float angleBetween(Quat a, Quat b) {
    // The dot product of unit quaternions is the cosine of half the angle, hence the doubling
    // below. Rotations closer than about 0.16 degrees count as 0.
    float cosHalf = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (cosHalf > 0.999999f) return 0.0f;
    return glm::degrees(2.0f * std::acos(std::min(cosHalf, 1.0f)));
}

Vec3 eulerDegrees(Quat q) {
    // The matrix of qY * qX * qZ has -sin(pitch) in row 1, column 2; glm indexes [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element just past 1, where asin would return NaN.
    float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share one axis, so put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

Quat fromEulerDegrees(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    // The rightmost factor applies first. eulerDegrees reads its matrix elements on the basis of
    // this same order, so the two must change together.
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 horizontal(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    DampStep step = dampStep(smoothTime, deltaTime);
    float limit = maxChange(smoothTime, maxSpeed);
    float change = std::clamp(current - target, -limit, limit);
    // The step aims at a nearer target when the distance exceeds the limit. From 0 to 100 with
    // maxSpeed 10 and smoothTime 0.5, the limit is 5 and the step aims at 5.
    float limitedTarget = current - change;
    float temp = (velocity + step.omega * change) * deltaTime;
    velocity = (velocity - step.omega * temp) * step.decay;
    float result = limitedTarget + (change + temp) * step.decay;
    // The product is positive only when the result lies beyond the target as seen from current:
    // going from 0 to 10, a result of 10.5 gives 10 * 0.5, so 10 is returned.
    if ((target - current) * (result - target) > 0.0f) {
        velocity = 0.0f;
        return target;
    }
    return result;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    DampStep step = dampStep(smoothTime, deltaTime);
    float limit = maxChange(smoothTime, maxSpeed);
    Vec3 change = current - target;
    float changeSq = glm::dot(change, change);
    // Scaling the whole vector keeps its direction, which clamping each component would not.
    if (changeSq > limit * limit) change *= limit / std::sqrt(changeSq);
    Vec3 limitedTarget = current - change;
    Vec3 temp = (velocity + step.omega * change) * deltaTime;
    velocity = (velocity - step.omega * temp) * step.decay;
    Vec3 result = limitedTarget + (change + temp) * step.decay;
    if (glm::dot(target - current, result - target) > 0.0f) {
        velocity = Vec3(0.0f);
        return target;
    }
    return result;
}

}  // namespace engine
