/*
 * Lays out the heading, the list of team cards and the actions below it, and keeps the list's
 * height in step with its rows. Summaries come in through setSummaries(), which updates the
 * subtitle and the model and then measures the rows again. A theme change measures them too, while
 * taps and actions go out through the callbacks given at construction.
 */
#include "features/teams/views/my_teams/my_teams_list.h"

#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "core/ui/navigation/league_setup_prompt.h"
#include "features/teams/views/common/no_team_actions.h"
#include "features/teams/views/common/team_summary_card.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

// One team has its own wording; other counts, 0 included, take the plural, as in "3 teams, one
// login."
QString subtitleFor(size_t teams) {
  if (teams == 1) return QStringLiteral("One team, one login.");
  return QString::number(teams) + QStringLiteral(" teams, one login. Managers see collection and RSVP totals here.");
}

}  // namespace

// m_list is built from m_model, and members are initialised in the order they are declared, so
// m_model must stay declared before m_list. A summary is known to the model by its team id, or by
// an empty string when it has none.
MyTeamsList::MyTeamsList(bool wide, MyTeamsListActions actions, QWidget* parent)
    : QWidget(parent),
      m_wide(wide),
      m_actions(std::move(actions)),
      m_model(new ui::RecordListModel<TeamSummary>(
          [](const TeamSummary& summary) { return summary.team.id.value_or(QString()); },
          [](const TeamSummary& summary) { return ui::ListRow{.title = summary.team.name}; })),
      m_list(new ui::PavListView(m_model, new TeamSummaryCardDelegate(wide))) {
  setObjectName(QStringLiteral("my_teams_list"));
  // Centred on wide layouts, it still takes the width up to its maximum.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 32);
  column->setSpacing(0);
  column->addWidget(new ui::ThemedText(QStringLiteral("My teams"),
                                       [](const core::AppTheme& theme) { return theme.text.headlineMedium; }));
  if (m_wide) {
    m_subtitle = new ui::ThemedText(
        QString(), [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); });
    m_subtitle->setObjectName(QStringLiteral("my_teams_subtitle"));
    column->addSpacing(6);
    column->addWidget(m_subtitle);
  }
  column->addSpacing(18);
  m_list->setObjectName(QStringLiteral("my_teams_cards"));
  m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  column->addWidget(m_list, 1);
  column->addWidget(new ui::PavHairline);
  column->addSpacing(20);
  column->addWidget(new NoTeamActions(m_wide, m_actions.create, m_actions.join));
  if (m_actions.setUpLeague) {
    column->addSpacing(20);
    column->addWidget(new ui::LeagueSetupPrompt(m_actions.setUpLeague));
  }
  // Takes the height that is left once the list has reached its maximum, so the actions stay right
  // under a short list.
  column->addStretch();

  connect(m_list, &ui::PavListView::rowActivated, this, [this](int row) {
    if (m_actions.open) m_actions.open(m_model->record(row).team.id.value_or(QString()));
  });
  // A team photo that arrives repaints the cards that show it.
  connect(&ui::AvatarPhotoCache::instance(), &ui::AvatarPhotoCache::loaded, m_list->viewport(),
          [this] { m_list->viewport()->update(); });
}

const std::vector<TeamSummary>& MyTeamsList::summaries() const { return m_model->records(); }

// The subtitle exists only on wide layouts. The height is fitted last because it is summed from
// the rows the model now holds.
void MyTeamsList::setSummaries(std::vector<TeamSummary> summaries) {
  if (m_subtitle) m_subtitle->setText(subtitleFor(summaries.size()));
  m_model->setRecords(std::move(summaries));
  fitHeight();
}

bool MyTeamsList::event(QEvent* event) {
  // The base class handles the event first, and the rows are measured after that.
  const bool handled = QWidget::event(event);
  // Rows are measured from the theme's sizes.
  if (core::isAmbientThemeEvent(event)) fitHeight();
  return handled;
}

// Caps the list at its frame plus the sum of its row heights: a frame of 1 and three rows of 100
// give 2 + 300 = 302. It is a maximum and not a fixed height, so a shorter page can still squeeze
// the list and make it scroll. Without rows just the frame is left.
void MyTeamsList::fitHeight() {
  int height = 2 * m_list->frameWidth();
  for (int row = 0; row < m_model->rowCount(); ++row) height += m_list->sizeHintForRow(row);
  m_list->setMaximumHeight(height);
}

}  // namespace qv::teams
