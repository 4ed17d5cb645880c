#pragma once

#include <QColor>
#include <optional>

#include "core/theme/color_scheme.h"
#include "core/theme/text_style.h"

namespace qv::core {

// The app's own theme extension: the named colours and the two bold
// monospace styles every design-system view paints with.
struct PavTheme {
  QColor rule;
  QColor ruleStrong;
  QColor accent;
  QColor attendanceIn;
  QColor attendanceMaybe;
  QColor attendanceOut;
  QColor attendanceNoReply;
  QColor duesPaid;
  QColor duesDue;
  QColor duesLate;
  QColor duesNotSent;
  QColor inverse;
  QColor onInverse;
  QColor muted;
  QColor faint;
  QColor placeholder;
  TextStyle monoLabel;
  TextStyle mono;

  // By the position of the value in its declared order: Availability
  // (inYes, maybe, out, noReply) and DuesStatus (paid, due, late, notSent).
  QColor attendanceColor(int availabilityIndex) const;
  QColor duesColor(int duesStatusIndex) const;

  bool operator==(const PavTheme&) const = default;
};

inline constexpr const char* kDisplayFamily = "Space Grotesk";
inline constexpr const char* kTextFamily = "Inter";
inline constexpr const char* kMonoFamily = "JetBrains Mono";

PavTheme pavThemeFromScheme(const ColorScheme& scheme);

// Every colour and both styles interpolated at t; without another theme, this one.
PavTheme lerpPavTheme(const PavTheme& self, const std::optional<PavTheme>& other, double t);

}  // namespace qv::core
