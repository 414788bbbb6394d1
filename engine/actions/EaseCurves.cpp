/*
 * Computes easing curves as pure functions of progress, with no state kept between calls. Each
 * public curve returns t itself at exactly 0 or 1, so its formula only has to serve the values
 * between. In and out curves are mirror images of each other, except the pair with a rate, which
 * are inverse functions.
 */
#include "actions/EaseCurves.h"

#include <cmath>
#include <numbers>

namespace engine::ease {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Formulas drift by a few ulps at the ends; the ends are pinned exactly.
bool atEnd(float t) { return t == 0.0f || t == 1.0f; }

// The bounce-out curve: four parabolic arcs of falling height.
float bounceTime(float t)
{
    // 7.5625 is 2.75 squared, so this arc reaches 1 at t = 1/2.75. The later arcs also meet 1 at
    // their borders, which keeps the curve unbroken.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The quarter-period shift makes the wave -1 at t = 0, which cancels the + 1 in elasticOut so that
// it starts from 0.
float elasticWave(float t, float period) { return std::sin((t - period / 4) * 2 * PI / period); }

}  // namespace

float in(float t, float rate) { return atEnd(t) ? t : std::pow(t, rate); }

float out(float t, float rate) { return atEnd(t) ? t : std::pow(t, 1 / rate); }

float inOut(float t, float rate)
{
    if (atEnd(t)) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float backIn(float t)
{
    if (atEnd(t)) return t;
    const float s = BACK_OVERSHOOT;
    return t * t * ((s + 1) * t - s);
}

float backOut(float t)
{
    if (atEnd(t)) return t;
    const float s = BACK_OVERSHOOT;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float backInOut(float t)
{
    if (atEnd(t)) return t;
    // Halving the result below would halve the pull-back too; the larger overshoot keeps the dip
    // at about 0.1, as in backIn.
    const float s = BACK_OVERSHOOT * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

float elasticIn(float t, float period)
{
    // A period of zero or less falls back to linear progress, because the wave divides by it.
    if (atEnd(t) || period <= 0) return t;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * elasticWave(t, period);
}

float elasticOut(float t, float period)
{
    if (atEnd(t) || period <= 0) return t;
    return std::pow(2.0f, -10 * t) * elasticWave(t, period) + 1;
}

float elasticInOut(float t, float period)
{
    if (atEnd(t) || period <= 0) return t;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * elasticWave(t, period);
    return 0.5f * std::pow(2.0f, -10 * t) * elasticWave(t, period) + 1;
}

float bounceIn(float t) { return atEnd(t) ? t : 1 - bounceTime(1 - t); }

float bounceOut(float t) { return atEnd(t) ? t : bounceTime(t); }

float bounceInOut(float t)
{
    if (atEnd(t)) return t;
    if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

float sineIn(float t) { return atEnd(t) ? t : 1 - std::cos(t * PI / 2); }

float sineOut(float t) { return atEnd(t) ? t : std::sin(t * PI / 2); }

float sineInOut(float t) { return atEnd(t) ? t : -0.5f * (std::cos(PI * t) - 1); }

// Without the pinned end, t = 0 would give 2^-10, about 0.001, instead of 0.
float exponentialIn(float t) { return atEnd(t) ? t : std::pow(2.0f, 10 * (t - 1)); }

float exponentialOut(float t) { return atEnd(t) ? t : 1 - std::pow(2.0f, -10 * t); }

float exponentialInOut(float t)
{
    if (atEnd(t)) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

}  // namespace engine::ease
