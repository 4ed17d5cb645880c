#include "features/leagues/views/divisions/divisions_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QSet>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/leagues/models/org_division.h"
#include "features/leagues/models/season_rules.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/league_season_controllers.h"
#include "features/leagues/views/divisions/division_teams_sheet.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/models/team.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;

constexpr int kWideMaxWidth = 720;
constexpr int kDivisionNameLimit = 50;

QColor secondaryColor(const core::AppTheme& theme) { return theme.pav.faint; }
QColor faintColor(const core::AppTheme& theme) { return theme.pav.placeholder; }

async::Task<> createFlow(platform::state::FlowAnchor anchor, QString orgId, QString seasonId) {
  const std::shared_ptr<OrgDivisionActions> actions = anchor.container().read(orgDivisionActionsProvider.notifier());
  anchor.keepListened(orgDivisionActionsProvider);
  async::Task<std::optional<QString>> asking =
      ui::showTextPromptSheet(anchor.owner(), {.fieldLabel = QStringLiteral("Division name"),
                                               .title = QStringLiteral("New division"),
                                               .saveLabel = QStringLiteral("Create"),
                                               .hint = QStringLiteral("Adult A"),
                                               .maxLength = kDivisionNameLimit,
                                               .capitalization = ui::PavCapitalization::words});
  const std::optional<QString> name = co_await std::move(asking);
  if (!name || name->trimmed().isEmpty() || !anchor) co_return;
  async::Task<bool> adding = actions->addDivision(name->trimmed(), orgId, seasonId);
  co_await adding;
}

async::Task<> assignFlow(platform::state::FlowAnchor anchor, QString orgId, OrgDivision division,
                         std::vector<std::pair<QString, QString>> offered) {
  const std::shared_ptr<OrgDivisionActions> actions = anchor.container().read(orgDivisionActionsProvider.notifier());
  anchor.keepListened(orgDivisionActionsProvider);
  ui::SheetContentBuilder content = [division, offered] {
    return new DivisionTeamsSheet(division.name, offered, division.teamIds);
  };
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(anchor.owner(), std::move(content));
  const std::optional<QVariant> saved = co_await std::move(showing);
  if (!saved || !division.id || !anchor) co_return;
  async::Task<bool> assigning = actions->assignTeamsToDivision(*division.id, orgId, saved->toStringList());
  co_await assigning;
}

}  // namespace

DivisionsScreen::DivisionsScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_embedded(embedded) {
  setObjectName(QStringLiteral("divisions_screen"));
  auto* column = new QWidget;
  m_list = new QVBoxLayout(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(leagueSectionFrame(
      m_embedded,
      leagueAppBar(leagueText(QStringLiteral("DIVISIONS"), {.size = 13, .weight = 700, .mono = true}), {},
                   [this] { popLeaguePage(this); }),
      ui::makeVerticalScrollArea(column)));
}

void DivisionsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) return rebuildNow();
  // Same layout, new width: only the centring margins follow it.
  const int side = centredColumnSide(width(), m_wide, kWideMaxWidth);
  m_list->setContentsMargins(side, 16, side, 40);
}

void DivisionsScreen::showCard(const QString& title, const QString& body) {
  m_list->addWidget(new ui::EmptyStateCard(title, body));
  m_list->addStretch(1);
}

void DivisionsScreen::render() {
  if (!m_errors) {
    m_errors = container().listen(orgDivisionActionsProvider, [this](const auto*, const auto& next) {
      core::showErrorToUser(next, this, container());
      rebuildNow();
    });
  }
  m_wide = width() >= core::kWideLayoutMinWidth;
  core::ui::clearLayout(m_list);
  m_newButton = nullptr;
  const int side = centredColumnSide(width(), m_wide, kWideMaxWidth);
  m_list->setContentsMargins(side, 16, side, 40);
  m_list->setSpacing(12);

  const auto season = watch(currentOrgSeasonProvider(m_orgId));
  const QString failedTitle = QStringLiteral("Divisions didn't load.");
  const QString failedBody = QStringLiteral("Check your connection and try again.");
  if (season.hasError()) return showCard(failedTitle, failedBody);
  if (!season.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  m_seasonId = *season.value() ? (*season.value())->id : std::nullopt;
  if (!m_seasonId) {
    return showCard(QStringLiteral("No season yet."),
                    QStringLiteral("Divisions belong to a season - start one first."));
  }
  const auto divisions = watch(orgDivisionsProvider(m_orgId, *m_seasonId));
  if (divisions.hasError()) return showCard(failedTitle, failedBody);
  if (!divisions.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  m_divisions = *divisions.value();
  m_teams.clear();
  if (const auto teams = watch(orgTeamsProvider(m_orgId)); teams.value()) {
    for (const teams::Team& team : *teams.value()) {
      if (team.id) m_teams.emplace_back(*team.id, team.name);
    }
  }

  QSet<QString> assigned;
  for (const OrgDivision& division : m_divisions) {
    for (const QString& id : division.teamIds) assigned.insert(id);
  }
  for (const OrgDivision& division : m_divisions) {
    QStringList names;
    for (const auto& [id, name] : m_teams) {
      if (division.teamIds.contains(id)) names << name;
    }
    auto* card = new QWidget;
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->addWidget(leagueText(division.name, {.size = 15, .weight = 600}), 1);
    top->addWidget(new ui::ThemedIcon(QStringLiteral("edit"), 16, mutedColor));
    lines->addLayout(top);
    lines->addWidget(
        names.isEmpty()
            ? leagueText(QStringLiteral("No teams assigned yet"), {.size = 12.5, .color = faintColor})
            : leagueText(names.join(QStringLiteral(", ")), {.size = 12.5, .color = secondaryColor, .maxLines = 0}));
    auto* row = new ui::PavHoverRow(leagueTintedBox(card, 14, 14), [this, division] { openDivision(division); });
    row->setObjectName(QStringLiteral("division_card"));
    row->setProperty("divisionId", division.id.value_or(QString()));
    m_list->addWidget(row);
  }
  if (m_divisions.empty()) {
    m_list->addWidget(
        new ui::EmptyStateCard(QStringLiteral("No divisions yet."),
                               QStringLiteral("Group teams by age, skill or region once the league needs it."),
                               {.alignment = ui::EmptyStateAlignment::start}));
  }
  m_list->addWidget(new ui::PavSectionHeader(QStringLiteral("Ungrouped")));
  QStringList ungrouped;
  for (const auto& [id, name] : m_teams) {
    if (!assigned.contains(id)) ungrouped << name;
  }
  m_list->addWidget(leagueText(ungroupedText(int(ungrouped.size())), {.size = 13, .color = mutedColor, .maxLines = 0}));
  if (!ungrouped.isEmpty())
    m_list->addWidget(
        leagueText(ungrouped.join(QStringLiteral(", ")), {.size = 13, .color = secondaryColor, .maxLines = 0}));
  const bool running = read(orgDivisionActionsProvider).isLoading();
  m_newButton = new ui::PavButton(QStringLiteral("New division"),
                                  running ? std::function<void()>() : [this] { createDivision(); },
                                  {.key = QStringLiteral("divisions_new_button"),
                                   .icon = QStringLiteral("add"),
                                   .height = 50,
                                   .fullWidth = !m_wide});
  m_list->addWidget(m_newButton, 0, m_wide ? Qt::AlignLeft : Qt::Alignment());
  m_list->addStretch(1);
}

void DivisionsScreen::createDivision() {
  if (!m_seasonId) return;
  async::spawn(createFlow(platform::state::FlowAnchor(this), m_orgId, *m_seasonId), QStringLiteral("create division"));
}

void DivisionsScreen::openDivision(const OrgDivision& division) {
  QSet<QString> elsewhere;
  for (const OrgDivision& other : m_divisions) {
    if (other.id == division.id) continue;
    for (const QString& id : other.teamIds) elsewhere.insert(id);
  }
  std::vector<std::pair<QString, QString>> offered;
  for (const auto& team : m_teams) {
    if (!elsewhere.contains(team.first)) offered.push_back(team);
  }
  async::spawn(assignFlow(platform::state::FlowAnchor(this), m_orgId, division, std::move(offered)),
               QStringLiteral("assign division teams"));
}

}  // namespace qv::leagues
