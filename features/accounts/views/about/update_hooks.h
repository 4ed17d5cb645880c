#pragma once

#include <QMargins>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/state/providers.h"

class QWidget;

namespace qv::accounts {

enum class ReleaseNoteTag { newFeature, fix };

struct ReleaseNote {
  ReleaseNoteTag tag = ReleaseNoteTag::newFeature;
  QString text;
};

// What the about screen and the version footer show of the app's update
// check, handed in by the app, which runs the check.
struct UpdateHooks {
  // True when up to date, false when an update is offered, none while the
  // check has no answer. Absent: the update state is never shown.
  const platform::state::Provider<std::optional<bool>>* upToDate = nullptr;
  // The notes of a version, in order.
  std::function<std::vector<ReleaseNote>(const QString& version)> releaseNotes;
  // The interactive "Check for updates".
  std::function<void(QWidget* context)> checkForUpdates;
  // The about screen's chip for the update state (padding around its text).
  std::function<QWidget*(bool upToDate, QMargins padding)> statusChip;
};

}  // namespace qv::accounts
