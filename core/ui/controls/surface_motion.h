#pragma once

#include <QEasingCurve>

namespace qv::core::ui {

// Changes of a surface's shape and elevation run this long, on the standard
// fast-out, slow-in curve.
inline constexpr int kSurfaceAnimationMs = 200;
QEasingCurve surfaceEasing();

// Ease-out cubic(0, 0, 0.58, 1).
QEasingCurve easeOutCurve();

}  // namespace qv::core::ui
