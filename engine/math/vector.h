#pragma once
// Vector and rotation helpers.
//
// Axis conventions used throughout the engine (left-handed, like common game engines):
//   +X is right, +Y is up, +Z is forward.
//   An object with the identity rotation faces +Z with its top towards +Y.
//   Rotations are in degrees unless a name or comment says radians; a positive yaw about +Y
//   turns forward (+Z) towards right (+X).
//   Euler angles are (pitch about X, yaw about Y, roll about Z), applied roll first, then
//   pitch, then yaw: q = qY * qX * qZ.
#include <limits>

#include "engine/math/types.h"

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// Two vectors are equal when the squared length of their difference is below 1e-10.
bool approxEqual(Vec3 a, Vec3 b);
// Two rotations are equal when |dot| of the unit quaternions exceeds 0.999999 (q and -q are the
// same rotation).
bool approxEqual(Quat a, Quat b);

float clamp01(float t);
// Interpolation with t clamped to [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Color lerp(Color a, Color b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);
// t wrapped into [0, length).
float repeat(float t, float length);
// Shortest signed difference from current to target in degrees, in (-180, 180].
float deltaAngle(float current, float target);

// Moves current towards target by at most maxDelta without passing it.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

// Turns the direction of from towards to by at most maxRadians and steps its length towards
// the length of to by at most maxMagnitudeDelta. Opposite directions turn about the up axis
// when possible; a zero vector just moves towards the other.
Vec3 rotateTowards(Vec3 from, Vec3 to, float maxRadians, float maxMagnitudeDelta);
// Rotates from towards to along the shortest path by at most maxDegrees.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// Shortest rotation taking direction from onto direction to; identity if either is zero.
Quat fromToRotation(Vec3 from, Vec3 to);
// Rotation whose +Z axis points along forward and whose +Y axis is as close to up as possible.
// A zero forward gives the identity; an up parallel to forward (or zero) falls back to the
// shortest rotation from +Z onto forward.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

// Angle in degrees between two directions, in [0, 180]; 0 if either is zero.
float angleBetween(Vec3 a, Vec3 b);
// Angle in degrees between two rotations, in [0, 180].
float angleBetween(Quat a, Quat b);

// Euler angles in degrees, each in [0, 360).
Vec3 eulerDegrees(Quat q);
Quat fromEulerDegrees(Vec3 degrees);

// The vector with its y component set to 0.
Vec3 horizontal(Vec3 v);

// Critically damped smoothing towards target (the common ease-in/ease-out spring
// approximation). velocity is the caller's state, kept between frames. The change per call is
// limited to maxSpeed * smoothTime (use kNoSpeedLimit for none); the result never passes the
// target, and on arrival velocity becomes 0. A deltaTime of 0 leaves current unchanged.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// Per component, with the change limited in length and passing judged along the direction of
// travel.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

}  // namespace engine
