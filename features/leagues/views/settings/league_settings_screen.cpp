/*
 * Builds the league settings hub from five watched providers and rebuilds it whole only when
 * something it shows has changed. Each render gathers the watched values into a HubInput, turns
 * that into a string key and compares it with the key of the content on screen. When they differ,
 * the old content is discarded and new sections are laid out, as a header over two columns when
 * embedded or as one scrolling column on the page. Failures take a path of their own: a
 * subscription opened at the first render reports failed settings actions, whether or not the
 * content is rebuilt.
 */
#include "features/leagues/views/settings/league_settings_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/kept_view_state.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/settings/settings_page_views.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/org_settings_actions.h"
#include "features/leagues/views/settings/league_details_section.h"
#include "features/leagues/views/settings/league_lifecycle_sections.h"
#include "features/leagues/views/settings/league_season_card.h"
#include "features/leagues/views/settings/league_settings_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

namespace {

// The page's single column is kept to a readable width on wide windows.
constexpr int kPageMaxWidth = 720;

// The layout makes every item a child of the holder, so whoever owns the holder owns them all. The
// stretch at the end takes the spare height and keeps short content at the top.
QWidget* stack(const std::vector<QWidget*>& items, int gap) {
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(gap);
  for (QWidget* item : items) column->addWidget(item);
  column->addStretch(1);
  return holder;
}

struct HubInput {
  Organization league;
  std::optional<QString> seasonName;
  int seasons = 0;
  std::optional<int> admins;
  bool owner = false;
  bool running = false;
};

// Any new value the hub shows must join this key, or its change will not be drawn. The null
// character between fields keeps "ab", "c" apart from "a", "bc". A missing season name becomes
// "\x01" and so differs from an empty one, and admins not yet loaded differ from "0". The owner
// flag is left out because it is fixed at construction.
QString keyOf(const HubInput& in) {
  const Organization& l = in.league;
  return QStringList{l.name,
                     core::enumName(l.sport),
                     l.timezone,
                     l.colorHex,
                     l.logoUrl.value_or(QString()),
                     l.publicShareId.value_or(QString()),
                     core::enumName(l.status),
                     QString::number(l.teamIds.size()),
                     in.seasonName.value_or(QStringLiteral("\x01")),
                     QString::number(in.seasons),
                     in.admins ? QString::number(*in.admins) : QString(),
                     in.running ? QStringLiteral("running") : QString()}
      .join(QChar(0));
}

}  // namespace

LeagueSettingsScreen::LeagueSettingsScreen(QString orgId, bool owner, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_owner(owner), m_embedded(embedded) {
  setObjectName(QStringLiteral("league_settings_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

// Called from each render, so the guard keeps it to one subscription; a second would report each
// failure twice. An error on a state that is still loading is passed over, and an error without a
// stack trace gets one captured here.
void LeagueSettingsScreen::listen() {
  if (m_errors) return;
  m_errors = container().listen(orgSettingsProvider(m_orgId), [this](const auto*, const auto& next) {
    const platform::state::AsyncError* error = next.error();
    if (!error || next.isLoading()) return;
    core::reportError(container(), this, error->exception,
                      error->stackTrace.isEmpty() ? platform::state::captureStackTrace() : error->stackTrace);
  });
}

void LeagueSettingsScreen::render() {
  listen();
  const auto league = watch(organizationProvider(m_orgId));
  const auto admins = watch(orgAdminsProvider(m_orgId));
  const auto seasons = watch(orgSeasonsProvider(m_orgId));
  const auto season = watch(currentOrgSeasonProvider(m_orgId));
  const bool running = watch(orgSettingsProvider(m_orgId)).isLoading();
  // The gate shows the hub only once the league has loaded; a league that
  // fails later (deleted) leaves what was shown.
  if (!league.value()) return;
  HubInput in{.league = *league.value(),
              .seasons = seasons.value() ? static_cast<int>(seasons.value()->size()) : 0,
              .owner = m_owner,
              .running = running};
  // The outer test asks whether the season has loaded, the inner one whether the league has a
  // current season. Either one failing leaves the name empty.
  if (season.value() && *season.value()) in.seasonName = (*season.value())->name;
  if (admins.value()) in.admins = static_cast<int>(admins.value()->size());
  const QString key = keyOf(in);
  if (key == m_shownKey && m_content) return;
  m_shownKey = key;

  // Scroll and focus must be read before the old content is discarded, and put back only after the
  // new content is in the layout.
  const std::optional<ui::KeptViewState> kept =
      m_content ? std::optional(ui::KeptViewState::of(m_content)) : std::nullopt;
  core::ui::discardWidget(m_content);
  // The summary was a child of the discarded content, so the pointer must not outlive it. Only the
  // embedded branch sets it again.
  m_summary = nullptr;
  const bool archived = in.league.status == OrgStatus::archived;
  // The four sections are made without a parent; both branches below must place each of them in a
  // layout, which then owns it.
  auto* details = new LeagueDetailsSection(in.league, m_embedded, running);
  auto* leave = new LeagueLeaveSection(in.league, m_owner, m_embedded, running);
  auto* seasonCard = new LeagueSeasonCard(m_orgId, in.seasonName, in.seasons, archived);
  auto* folds = new LeagueDangerZone(in.league, m_owner, m_embedded, running);

  if (m_embedded) {
    std::vector<QWidget*> main;
    if (archived) main.push_back(new ArchivedLeagueBanner(m_owner));
    main.push_back(details);
    main.push_back(leave);
    QWidget* side = stack({seasonCard, folds}, 28);
    m_summary = new ui::PavEyebrow(leagueSettingsSummary(in.league, in.seasonName, in.admins));
    m_summary->setObjectName(QStringLiteral("league_settings_summary"));
    auto* hub = new QWidget;
    auto* column = new QVBoxLayout(hub);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ui::SettingsPageHeader(QStringLiteral("League settings"), m_summary));
    column->addWidget(new ui::SettingsColumns(stack(main, 28), side), 1);
    m_content = hub;
  } else {
    std::vector<QWidget*> items{new LeagueIdentityCard(in.league, in.seasonName)};
    if (archived) items.push_back(new ArchivedLeagueBanner(m_owner));
    for (QWidget* item : {static_cast<QWidget*>(details), static_cast<QWidget*>(leave),
                          static_cast<QWidget*>(seasonCard), static_cast<QWidget*>(folds)})
      items.push_back(item);
    QWidget* column = stack(items, 22);
    column->setMaximumWidth(kPageMaxWidth);
    auto* body = new QWidget;
    auto* centred = new QHBoxLayout(body);
    centred->setContentsMargins(20, 20, 20, 40);
    centred->addWidget(column, 1, Qt::AlignHCenter | Qt::AlignTop);
    m_content = ui::makeVerticalScrollArea(body);
  }
  layout()->addWidget(m_content);
  if (kept) kept->restoreInto(m_content);
}

}  // namespace qv::leagues
