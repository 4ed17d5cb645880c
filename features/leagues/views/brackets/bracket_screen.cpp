/*
 * Keeps a title bar over a scrolling column that holds either one status widget or the bracket's
 * view. Each render works out from the watched league, user and season whether results may be
 * recorded, what the title says and which of the two to show. The view survives renders for as
 * long as the season id stays the same; every other outcome goes through showStatus, which empties
 * the column first.
 */
#include "features/leagues/views/brackets/bracket_screen.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/brackets/bracket_view.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

BracketScreen::BracketScreen(QString orgId, QString bracketId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_bracketId(std::move(bracketId)) {
  setObjectName(QStringLiteral("bracket_screen"));
  m_title = leagueText(QStringLiteral("PLAYOFFS"), {.size = 13, .weight = 700, .mono = true});
  auto* column = new QWidget;
  m_body = new QVBoxLayout(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(leagueAppBar(m_title, {}, [this] { popLeaguePage(this); }));
  layout->addWidget(ui::makeVerticalScrollArea(column), 1);
}

void BracketScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // render stores the width class it used in m_wide, so a resize rebuilds only when it crosses the
  // breakpoint.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

// Also used to put the view itself in place. It forgets m_view along with the season id, so no
// pointer to a cleared view is left for a later render to reuse.
void BracketScreen::showStatus(QWidget* status) {
  core::ui::clearLayout(m_body);
  m_view = nullptr;
  m_viewSeasonId.clear();
  m_body->addWidget(status);
  m_body->addStretch(1);
}

void BracketScreen::render() {
  m_wide = width() >= core::kWideLayoutMinWidth;
  m_body->setContentsMargins(m_wide ? 32 : 20, 20, m_wide ? 32 : 20, 40);

  const auto league = watch(organizationProvider(m_orgId));
  const bool active = league.value() && league.value()->status != OrgStatus::archived;
  bool admin = false;
  // The admin record is watched only with a user id; without one, or until the record has loaded,
  // `admin` stays false.
  if (const std::optional<QString> uid = watch(accounts::currentUidProvider)) {
    const auto record = watch(myOrgAdminProvider(m_orgId, *uid));
    admin = record.value() && record.value()->has_value();
  }
  m_mayRecord = admin && active;

  const auto season = watch(currentOrgSeasonProvider(m_orgId));
  if (season.hasError()) {
    m_title->setText(QStringLiteral("PLAYOFFS"));
    return showStatus(new ui::EmptyStateCard(QStringLiteral("This bracket didn't load."),
                                             QStringLiteral("Check your connection and try again.")));
  }
  if (!season.value()) return showStatus(new ui::PavSpinner);
  // Two levels are told apart: the check above handles a season that has not loaded, this one a
  // loaded answer with no season in it, or a season without an id.
  if (!*season.value() || !(*season.value())->id) {
    m_title->setText(QStringLiteral("PLAYOFFS"));
    return showStatus(
        new ui::EmptyStateCard(QStringLiteral("No active season."),
                               QStringLiteral("Brackets belong to a season - start one to seed playoffs.")));
  }
  const QString seasonId = *(*season.value())->id;
  // The general title stands until the brackets have loaded and one of them has this id.
  QString title = QStringLiteral("PLAYOFFS");
  if (const auto brackets = watch(orgBracketsProvider(m_orgId, seasonId)); brackets.value()) {
    for (const OrgBracket& bracket : *brackets.value()) {
      if (bracket.id == m_bracketId) title = bracket.name.toUpper();
    }
  }
  m_title->setText(title);
  // The same season keeps its view, and with it where the drawing is scrolled.
  if (m_view && m_viewSeasonId == seasonId) {
    m_view->setMayRecord(m_mayRecord);
    m_view->setWide(m_wide);
    return;
  }
  auto* view = new BracketView(m_orgId, seasonId, m_bracketId, m_mayRecord, m_wide);
  // showStatus resets m_view and m_viewSeasonId, so both are set after it; set earlier, they would
  // be lost and the next render would build the view again.
  showStatus(view);
  m_view = view;
  m_viewSeasonId = seasonId;
}

}  // namespace qv::leagues
