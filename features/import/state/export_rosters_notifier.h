#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"

namespace qv::importing {

// A league's roster export: no count before one ran, then the number of
// rows written (0 when the league had no players and nothing was saved).
class ExportRostersNotifier : public platform::state::Notifier<platform::state::AsyncValue<std::optional<int>>> {
 public:
  explicit ExportRostersNotifier(QString orgId) : m_orgId(std::move(orgId)) {}
  platform::state::AsyncValue<std::optional<int>> build() override;
  // Reads the league's teams once, their rows and e-mails, and saves them
  // as "league-rosters.csv"; any failure becomes the error state and
  // nothing partial is saved.
  platform::async::Task<> exportRosters();

 private:
  QString m_orgId;
};

extern const platform::state::NotifierProvider<ExportRostersNotifier>::Family<QString> exportRostersProvider;

}  // namespace qv::importing
