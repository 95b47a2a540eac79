#pragma once
// How long the painters wait after an arming, and the animation's beat.

#include <chrono>

namespace glimra {

inline constexpr std::chrono::milliseconds kPainterInterval{50};
inline constexpr std::chrono::milliseconds kAnimationInterval{1000};

}  // namespace glimra
