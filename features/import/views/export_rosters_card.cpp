/*
 * Lays out the export card once, then keeps its team count and button in step with two providers,
 * the league's teams and the export's own state. A press only starts the export; the outcome comes
 * back as a state change, which render uses for the button and exportChanged for the message or
 * for closing the sheet.
 */
#include "features/import/views/export_rosters_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/theme/app_theme.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/import/state/export_rosters_notifier.h"
#include "features/leagues/state/league_providers.h"

namespace qv::importing {

using core::AppTheme;
using core::ui::ThemedText;
using platform::state::AsyncValue;

// The widgets are made without a parent: the layouts hand them to the card, which then owns them,
// so m_teams and m_button need no deletion here.
ExportRostersCard::ExportRostersCard(QString orgId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(10);
  column->addWidget(new ThemedText(QStringLiteral("Export rosters"), [](const AppTheme& theme) {
    return theme.text.titleLarge.withColor(theme.scheme.onSurface);
  }));
  auto* line = new QHBoxLayout;
  line->setSpacing(6);
  line->addWidget(new core::ui::ThemedIcon(QStringLiteral("table_chart"), 16,
                                           [](const AppTheme& theme) { return theme.pav.muted; }));
  m_teams =
      new ThemedText(QString(), [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); });
  line->addWidget(m_teams, 1);
  column->addLayout(line);
  auto* body = new ThemedText(
      QStringLiteral("Name, email, jersey number, position and team for every player across the league."),
      [](const AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.scheme.onSurfaceVariant); },
      {.maxLines = 0});
  column->addWidget(body);
  column->addSpacing(6);
  m_button = new core::ui::PavButton(
      QStringLiteral("Download CSV"), {},
      {.key = QStringLiteral("downloadRosters"), .icon = QStringLiteral("download"), .height = 46, .fullWidth = true});
  column->addWidget(m_button);
}

QString ExportRostersCard::teamsLine() const { return m_teams->text(); }

void ExportRostersCard::render() {
  // render can run many times, so the guard keeps a single listener; a second one would report
  // each failure twice.
  if (!m_listening) {
    m_listening = container().listen(exportRostersProvider(m_orgId),
                                     [this](const auto*, const auto& next) { exportChanged(next); });
  }
  const AsyncValue<std::vector<teams::Team>> teams = watch(leagues::orgTeamsProvider(m_orgId));
  // With no value to read, the count is 0, which also leaves the button without an action below.
  const int teamCount = teams.value() ? static_cast<int>(teams.value()->size()) : 0;
  m_teams->setText(QStringLiteral("All ") + QString::number(teamCount) +
                   (teamCount == 1 ? QStringLiteral(" team") : QStringLiteral(" teams")) + QStringLiteral(" · CSV"));
  const bool running = watch(exportRostersProvider(m_orgId)).isLoading();
  m_button->setLabel(running ? QStringLiteral("Building…") : QStringLiteral("Download CSV"));
  // An empty function takes the action away, so no second export starts during a running one and
  // none for a league without teams. Otherwise the notifier is looked up at the press, and the
  // spawned task's count or error arrives through exportChanged.
  m_button->setAction(running || teamCount == 0 ? std::function<void()>() : [this] {
    platform::async::spawn(read(exportRostersProvider(m_orgId).notifier())->exportRosters(),
                           QStringLiteral("export rosters"));
  });
}

void ExportRostersCard::exportChanged(const AsyncValue<std::optional<int>>& next) {
  if (const platform::state::AsyncError* error = next.error()) {
    core::reportError(container(), this, error->exception, error->stackTrace,
                      QString::fromLatin1(kRosterExportFailedText));
    return;
  }
  const std::optional<int>* count = next.value();
  // There are two levels to check: no value at all, or a value that holds no count. Neither is a
  // finished export, so nothing is shown.
  if (!count || !*count) return;
  if (**count == 0) {
    core::showSnackbar(container(), this, core::errorSnackbarMessage(QString::fromLatin1(kNoPlayersToExportText)));
  } else {
    // Only a count other than 0 closes the sheet; after a failure or an empty export it stays open
    // for another try.
    core::ui::closeNearestSheet(this);
  }
}

}  // namespace qv::importing
