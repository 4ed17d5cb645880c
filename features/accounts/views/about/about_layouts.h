#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>

#include "features/accounts/views/about/about_info.h"

namespace qv::accounts {

// What the about screen's controls do.
struct AboutActions {
  std::function<void()> copyDiagnostics;
  std::function<void()> reportBug;
  std::function<void()> sendFeedback;
  std::function<void()> help;
  std::function<void()> emailSupport;
  std::function<void()> terms;
  std::function<void()> privacy;
  std::function<void()> checkForUpdates;
  // Builds the update chip; without it no chip is shown.
  std::function<QWidget*(UpdateState state, QMargins padding)> statusChip;
};

// Narrow: identity, what's new (when there are notes), the support rows,
// the diagnostics and the copy button in one scrolling column over the
// legal footer.
QWidget* aboutNarrowLayout(const AboutInfo& info, const AboutActions& actions);
// Wide: identity across the top, what's new and diagnostics on the left,
// help on the right with e-mail support, the region and the legal footer.
QWidget* aboutWideLayout(const AboutInfo& info, const AboutActions& actions);

}  // namespace qv::accounts
