/*
 * Shows one season of a team on a single scrolling page: its roster, its events and its payment
 * requests. The roster is watched as a provider and drives the page through an AsyncValueView,
 * which calls content() to build the body. Events and requests come from two subscriptions that
 * store their lists in members and then force a redraw, and content() reads all three. Every path
 * to a new body therefore goes through m_shownRoster, which must be reset when something other
 * than the roster has changed.
 */
#include "features/teams/views/seasons/season_detail_screen.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/theme_access.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/views/settings_frame/titled_page.h"
#include "features/dues/state/dues_repository_providers.h"
#include "features/dues/views/request_summary_row.h"
#include "features/schedule/state/event_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/seasons/season_rows.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

// The sort key for the roster. An entry without a name gives an empty string and so comes before
// all named ones.
QString lowerName(const RosterEntry& entry) { return entry.displayName.value_or(QString()).toLower(); }

// The section's rows between rules, or its muted line when it has none.
void addSection(QVBoxLayout* column, const QString& title, std::vector<QWidget*> rows, const QString& emptyLine) {
  column->addWidget(new ui::PavSectionHeader(title));
  if (rows.empty()) {
    auto* line = new ui::ThemedText(
        emptyLine, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); });
    line->setObjectName(QStringLiteral("season_detail_empty_line"));
    column->addSpacing(8);
    column->addWidget(line);
  } else {
    column->addWidget(new ui::PavDividedColumn(std::move(rows)));
  }
  column->addSpacing(20);
}

}  // namespace

// The view starts out as loading and gets its first real value in render(). It must exist before
// the titled page, which takes it as its body.
SeasonDetailScreen::SeasonDetailScreen(QString teamId, QString seasonId, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_roster(new ui::AsyncValueView<std::vector<RosterEntry>>(
          platform::state::AsyncValue<std::vector<RosterEntry>>::loading(),
          [this](const std::vector<RosterEntry>& entries) { return content(entries); })) {
  setObjectName(QStringLiteral("season_detail_screen"));
  m_page = new accounts::TitledPage(QStringLiteral("Season"), m_roster);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_page);
}

void SeasonDetailScreen::follow() {
  // render() calls this every time it runs, so the flag keeps the two subscriptions from being
  // opened again. They are not opened in the constructor but with the first render.
  if (m_following) return;
  m_following = true;
  const schedule::EventRepository events = read(schedule::eventRepositoryProvider);
  const dues::PaymentRepository payments = read(dues::paymentRepositoryProvider);
  // Each new list draws the page again; a failure leaves the list as it was.
  m_eventsFeed = events.watchSeasonEvents(m_teamId, m_seasonId)
                     .listen(
                         [this](const std::vector<schedule::TeamEvent>& list) {
                           m_events = list;
                           redraw();
                         },
                         [](std::exception_ptr) {});
  m_requestsFeed = payments.watchPaymentRequests(m_teamId, m_seasonId)
                       .listen(
                           [this](const std::vector<dues::PaymentRequest>& list) {
                             m_requests = list;
                             redraw();
                           },
                           [](std::exception_ptr) {});
}

void SeasonDetailScreen::redraw() {
  // The roster itself has not changed, so without this reset render() would find it equal to the
  // shown one and return before the new list is drawn. The queued call below is bound to this
  // widget, and Qt drops it if the widget is destroyed first.
  m_shownRoster.reset();
  // Later, not inside the render that may be delivering the list.
  QMetaObject::invokeMethod(
      this, [this] { rebuildNow(); }, Qt::QueuedConnection);
}

void SeasonDetailScreen::render() {
  follow();
  const auto seasons = watch(seasonsProvider(m_teamId));
  QString title = QStringLiteral("Season");
  if (const auto* list = seasons.value()) {
    // The title stays "Season" while the seasons are not there yet or when the id is not among
    // them.
    const auto found = std::find_if(list->begin(), list->end(), [this](const Season& s) { return s.id == m_seasonId; });
    if (found != list->end()) title = found->name;
  }
  m_page->title()->setText(title);
  const auto roster = watch(rosterEntriesProvider(m_teamId, m_seasonId));
  // Rebuilding the body replaces all of its rows, so an unchanged roster ends the render here. The
  // title above is set beforehand and still follows a renamed season.
  if (m_shownRoster == roster) return;
  m_shownRoster = roster;
  m_roster->setValue(roster);
}

void SeasonDetailScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  const bool wide = core::isWideLayout(this);
  // Only a change between narrow and wide matters, so dragging the window within one layout does
  // not rebuild the rows.
  if (wide == m_wide) return;
  m_wide = wide;
  // As in redraw(), forgetting the shown roster makes the same entries go through content() again,
  // this time with the new m_wide.
  m_shownRoster.reset();
  rebuildNow();
}

QWidget* SeasonDetailScreen::content(const std::vector<RosterEntry>& entries) {
  std::vector<RosterEntry> sorted = entries;
  // Works on a copy, since the entries belong to the watched value. The stable sort leaves entries
  // with equal names, or with none, in the order they came.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const RosterEntry& a, const RosterEntry& b) { return lowerName(a) < lowerName(b); });
  std::vector<QWidget*> rosterRows;
  for (const RosterEntry& entry : sorted) rosterRows.push_back(new SeasonRosterRow(entry));
  std::vector<QWidget*> eventRows;
  for (const schedule::TeamEvent& event : m_events) eventRows.push_back(new SeasonEventRow(event));
  std::vector<QWidget*> requestRows;
  for (const dues::PaymentRequest& request : m_requests) requestRows.push_back(new dues::RequestSummaryRow(request));

  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(0);
  // The counts in the headings come from the source lists, because the row vectors are moved into
  // the section.
  addSection(column, QStringLiteral("Roster · %1").arg(entries.size()), std::move(rosterRows),
             QStringLiteral("No roster entries."));
  addSection(column, QStringLiteral("Schedule · %1").arg(m_events.size()), std::move(eventRows),
             QStringLiteral("No events."));
  addSection(column, QStringLiteral("Payments · %1").arg(m_requests.size()), std::move(requestRows),
             QStringLiteral("No payment requests."));
  column->addStretch(1);
  return ui::makeVerticalScrollArea(seasonPageColumn(list, m_wide));
}

platform::router::PageBuilder seasonDetailPage() {
  // Both ids come from the route's path, so the route must declare parameters named teamId and
  // seasonId.
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<SeasonDetailScreen>(state.pathParameter(QStringLiteral("teamId")),
                                                       state.pathParameter(QStringLiteral("seasonId")))};
  };
}

}  // namespace qv::teams
