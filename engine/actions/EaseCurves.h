#pragma once

// Easing curves: each maps progress t in 0..1 to eased progress, exactly 0 at
// t = 0 and exactly 1 at t = 1 so an eased action ends on its target value.
// Back and elastic curves leave 0..1 in between (overshoot).
namespace engine::ease {

constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float ELASTIC_PERIOD = 0.3f;

float in(float t, float rate);     // t^rate
float out(float t, float rate);    // t^(1/rate)
float inOut(float t, float rate);  // ease in to the middle, ease out after it

float backIn(float t);
float backOut(float t);
float backInOut(float t);

float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

}  // namespace engine::ease
