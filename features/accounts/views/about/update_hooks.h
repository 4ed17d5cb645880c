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

// What the latest update check to end found: the app is up to date, an
// update is offered, or the check failed (said so, never shown as either).
enum class UpdateState { upToDate, updateAvailable, checkFailed };

struct ReleaseNote {
  ReleaseNoteTag tag = ReleaseNoteTag::newFeature;
  QString text;
};

// What the about screen and the version footer show of the app's update
// check, handed in by the app, which runs the check.
struct UpdateHooks {
  // The latest check's answer, none while no check has one. Absent: the
  // update state is never shown.
  const platform::state::Provider<std::optional<UpdateState>>* updateState = nullptr;
  // The notes of a version, in order.
  std::function<std::vector<ReleaseNote>(const QString& version)> releaseNotes;
  // The interactive "Check for updates".
  std::function<void(QWidget* context)> checkForUpdates;
  // The about screen's chip for the update state (padding around its text).
  std::function<QWidget*(UpdateState state, QMargins padding)> statusChip;
};

}  // namespace qv::accounts
