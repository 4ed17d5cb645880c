/*
 * Shows a team's roster, as a grouped list when narrow and as a sortable table with a side panel
 * when wide. render copies the watched team, season, event, RSVP and dues values into members,
 * then passes team members and roster entries to m_pair, which calls back into content or refresh.
 * refresh computes the rows, calls build when the widget tree must change shape, and then fill,
 * which puts the current data into that tree. Filter and sort taps go straight to fill, since they
 * change no structure. The order matters: the callbacks read the members render has set, and fill
 * needs the slots and the model build has made.
 */
#include "features/teams/views/roster/roster_screen.h"
#include "core/ui/base/layout_clearing.h"
#include "features/teams/views/fields/content_slot.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_page_header.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "features/accounts/state/account_providers.h"
#include "features/dues/state/dues_providers.h"
#include "features/schedule/state/event_providers.h"
#include "features/schedule/state/rsvp_tally.h"
#include "features/teams/models/positions.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/common/team_settings_button.h"
#include "features/teams/views/common/team_title_bar.h"
#include "features/teams/views/roster/position_filter_pills.h"
#include "features/teams/views/roster/roster_delegates.h"
#include "features/teams/views/roster/roster_side_panel.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;
using schedule::RosterRow;

namespace {

// The bound is inclusive: 840 is wide, 839 is narrow.
constexpr int kWideWidth = 840;

// The returned holder becomes the child's parent. fill relies on that to hide the pills together
// with their margins.
QWidget* padded(QWidget* child, QMargins margins) {
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(margins);
  column->addWidget(child);
  return holder;
}

// Takes the time from the given clock rather than the system's, and cuts it to whole microseconds.
core::DateTime nowOf(const platform::async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch()).count();
  return core::DateTime::fromMicrosecondsSinceEpoch(micros);
}

}  // namespace

// Both sides of the pair start as loading until render sets real values. The builder makes the
// body through content, the updater passes later values to refresh, so the body and its scroll
// view need not be made again for each change.
RosterScreen::RosterScreen(QString teamId, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_pair(new ui::AsyncValuePairView<std::vector<TeamMember>, std::vector<RosterEntry>>(
          platform::state::AsyncValue<std::vector<TeamMember>>::loading(),
          platform::state::AsyncValue<std::vector<RosterEntry>>::loading(),
          [this](const std::vector<TeamMember>& members, const std::vector<RosterEntry>& entries) {
            return content(members, entries);
          })) {
  setObjectName(QStringLiteral("roster_screen"));
  m_pair->setUpdater([this](QWidget*, const std::vector<TeamMember>& members, const std::vector<RosterEntry>& entries) {
    refresh(members, entries);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pair);
}

void RosterScreen::render() {
  const auto team = watch(teamProvider(m_teamId));
  const auto season = watch(currentSeasonProvider(m_teamId));
  const auto nextEvent = watch(schedule::nextEventProvider(m_teamId));
  const auto rsvps = watch(schedule::nextEventRsvpsProvider(m_teamId));
  const auto ledger = watch(dues::teamLedgerProvider(m_teamId));
  m_data.manager = watch(amManagerProvider(m_teamId));
  m_data.mayInvite = watch(amAbleToInviteProvider(m_teamId));
  // What fails or loads is shown as missing; only members and entries gate the screen.
  m_data.sport = team.value() ? team.value()->sport : TeamSport::other;
  // A position the team's sport does not list (the sport changed) has no pill
  // left to clear it with.
  if (team.value() && m_filter && !positionsForSport(m_data.sport).contains(*m_filter)) m_filter.reset();
  m_data.teamName = team.value() ? std::optional(team.value()->name) : std::nullopt;
  // Two checks: the season must have loaded, and the loaded value may itself hold no season.
  m_data.seasonName = season.value() && *season.value() ? std::optional((*season.value())->name) : std::nullopt;
  // Not loaded and loaded without an event both end as no event here, so the code below has one
  // case to handle.
  m_nextEvent = nextEvent.value() ? *nextEvent.value() : std::nullopt;
  m_data.nextEventStart = m_nextEvent ? std::optional(m_nextEvent->startTime) : std::nullopt;
  m_rsvps = rsvps.value() ? *rsvps.value() : UidMap<schedule::Rsvp>();
  // A copy is kept, because makePanel hands out a pointer to it.
  m_ledger = ledger.value() ? std::optional(*ledger.value()) : std::nullopt;
  // Comes last: setting the pair can lead to content or refresh, which read the members assigned
  // above.
  m_pair->setValues(watch(teamMembersProvider(m_teamId)), watch(currentRosterProvider(m_teamId)));
}

void RosterScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  const bool wide = event->size().width() >= kWideWidth;
  // Only crossing the threshold rebuilds. Going from 900 to 1000 stops here, going from 900 to 800
  // flips m_wide, which also changes the key refresh compares.
  if (wide == m_wide) return;
  m_wide = wide;
  rebuildNow();
}

QWidget* RosterScreen::content(const std::vector<TeamMember>& members, const std::vector<RosterEntry>& entries) {
  m_body = new QWidget;
  // A new body has no widgets yet. A real key contains separators and so is never empty, which
  // makes the refresh below run build.
  m_builtKey.clear();
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  refresh(members, entries);
  return m_body;
}

// Rows come first, as the key depends on whether there are any. They are stored even when there is
// no body to draw them in.
void RosterScreen::refresh(const std::vector<TeamMember>& members, const std::vector<RosterEntry>& entries) {
  // Availability is asked for only when a next event gives it something to refer to.
  schedule::RosterRowOptions options{.rsvps = m_rsvps, .withAvailability = m_data.nextEventStart.has_value()};
  if (m_ledger) options.dues = duesStatusByUid(*m_ledger);
  m_data.rows = schedule::buildRosterRows(entries, members, options);
  // m_body is a QPointer, so it turns null by itself once the body is destroyed.
  if (!m_body) return;
  // Lists the conditions that choose which widgets build makes; a new branch there needs its
  // condition here too. A wide, filled, numbered roster seen by a manager who may invite gives
  // "1|0|1|1|1"; when the last row goes, the second part turns to 1 and the empty card is built.
  const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(m_wide)
                          .arg(m_data.rows.empty())
                          .arg(isNumberedSport(m_data.sport))
                          .arg(m_data.manager)
                          .arg(m_data.mayInvite);
  if (key != m_builtKey) {
    m_builtKey = key;
    build();
  }
  fill();
}

// Both makeTableHeader and tapColumn number the columns by this list, so its order gives a tapped
// index its meaning. A manager of a numbered sport has name at 1 and dues at 4; a player in tennis
// has name at 0 and availability at 1.
std::vector<RosterSortColumn> RosterScreen::shownColumns() const {
  std::vector<RosterSortColumn> columns;
  const bool numbered = isNumberedSport(m_data.sport);
  if (numbered) columns.push_back(RosterSortColumn::number);
  columns.push_back(RosterSortColumn::name);
  if (numbered) columns.push_back(RosterSortColumn::position);
  columns.push_back(RosterSortColumn::availability);
  if (m_data.manager) columns.push_back(RosterSortColumn::dues);
  return columns;
}

std::vector<RosterRow> RosterScreen::shownRows() const {
  // Works on a copy, so m_data.rows stays whole for the counts and the RSVP tally.
  std::vector<RosterRow> rows = filterRosterRows(m_data.rows, m_filter);
  // Only the table sorts; a sort column no longer shown still orders it.
  if (m_wide && m_sort.column) sortRosterRows(rows, *m_sort.column, m_sort.ascending);
  return rows;
}

const std::vector<RosterListItem>& RosterScreen::items() const {
  // A static list gives the returned reference something lasting to point to when there is no
  // model, as with an empty roster.
  static const std::vector<RosterListItem> none;
  return m_model ? m_model->records() : none;
}

void RosterScreen::build() {
  QLayout* column = m_body->layout();
  core::ui::clearLayout(column);
  // These point into the tree just cleared, so they are reset before any early return. The
  // accessors then give null for parts the new layout lacks.
  m_eyebrow = nullptr;
  m_header = nullptr;
  m_list = nullptr;
  m_model = nullptr;
  m_pills = nullptr;
  m_sidePanel = nullptr;
  m_empty = nullptr;
  m_invites = nullptr;
  m_headerSlot = m_pillsSlot = m_listSlot = m_panelSlot = nullptr;

  // Leaves m_model null, which is how fill and items know there is no list.
  if (m_data.rows.empty()) {
    column->addWidget(emptyRoster());
    return;
  }
  // The slots keep their place in the layout while fill swaps what is inside them.
  m_headerSlot = contentSlot(nullptr);
  m_pillsSlot = contentSlot(nullptr);
  m_model = new ui::RecordListModel<RosterListItem>(
      [](const RosterListItem& item) { return item.key; },
      [](const RosterListItem& item) {
        // A heading item carries no row, so its heading serves as the title.
        return ui::ListRow{.title = item.row ? schedule::rosterRowName(*item.row) : item.heading};
      });
  const bool numbered = isNumberedSport(m_data.sport);
  ui::PavListDelegate* delegate = nullptr;
  if (m_wide) {
    RosterTableColumns widths;
    // Columns that shownColumns leaves out get no width, so the cells keep in step with the
    // header. Both places must test the same conditions.
    if (!numbered) widths.number = widths.position = 0;
    if (!m_data.manager) widths.dues = 0;
    delegate = new RosterTableDelegate(widths);
  } else {
    delegate = new RosterListDelegate(numbered);
  }
  m_list = new ui::PavListView(m_model, delegate, {.uniformRows = false});
  m_list->setObjectName(QStringLiteral("roster_list"));
  connect(m_list, &ui::PavListView::rowActivated, this, [this](int row) { openRow(row); });
  // This card is for a filter that matches nobody; a roster without rows gets the one from
  // emptyRoster. m_empty points to whichever was built.
  m_empty = new ui::EmptyStateCard(QStringLiteral("Nobody plays that position yet."),
                                   QStringLiteral("Pick another line, or clear the filter to see the whole roster."));
  m_listSlot = new QWidget;
  auto* listColumn = new QVBoxLayout(m_listSlot);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(0);

  auto* pane = new QWidget;
  auto* paneColumn = new QVBoxLayout(pane);
  paneColumn->setContentsMargins(0, 0, 0, 0);
  paneColumn->setSpacing(0);
  // The wide layout has no title bar; its invite and import buttons sit in the heading from
  // tableHeading.
  if (!m_wide) paneColumn->addWidget(titleBar());
  paneColumn->addWidget(m_headerSlot);
  paneColumn->addWidget(padded(m_pillsSlot, m_wide ? QMargins(32, 0, 32, 14) : QMargins(20, 4, 20, 10)));
  if (m_wide) {
    auto* tableHeader = contentSlot(nullptr);
    // No member keeps this slot: fill looks it up under m_listSlot by this name, so the two
    // strings must stay equal.
    tableHeader->setObjectName(QStringLiteral("roster_table_header_slot"));
    listColumn->addWidget(padded(tableHeader, QMargins(20, 6, 20, 0)));
  }
  listColumn->addWidget(m_list, 1);
  listColumn->addWidget(m_empty, 1);
  paneColumn->addWidget(m_listSlot, 1);
  if (!m_wide) {
    column->addWidget(pane);
    return;
  }
  m_panelSlot = contentSlot(nullptr);
  column->addWidget(new ui::PavExpandedRow(pane, m_panelSlot));
  if (m_data.mayInvite) {
    // Made here and not in fill, so that a filter or sort tap does not create it again. The body
    // holds it until makePanel passes it to a panel.
    m_invites = makeRosterInvitesGroup(m_teamId, [this] { openInvite(); });
    m_invites->setParent(m_body);
  }
}

// Safe to call repeatedly on the same tree: headings, pills, table header and panel are replaced,
// while the list view and its model stay and only take new records.
void RosterScreen::fill() {
  if (m_data.rows.empty() || !m_model) return;
  const bool numbered = isNumberedSport(m_data.sport);
  replaceSlotContent(m_headerSlot, m_wide ? tableHeading() : listHeading());
  m_pills = numbered ? new PositionFilterPills(m_data.sport, m_filter,
                                               [this](std::optional<QString> filter) { setFilter(std::move(filter)); })
                     : nullptr;
  replaceSlotContent(m_pillsSlot, m_pills);
  // Hides the holder made by padded, not just the slot, or its margins would leave a gap. It also
  // goes when the sport has no pills to offer.
  m_pillsSlot->parentWidget()->setVisible(m_pills && !m_pills->pills().empty());

  const std::vector<RosterRow> rows = shownRows();
  if (m_wide) {
    m_model->setRecords(tableRosterItems(rows));
    // Made anew on each fill, so the sort mark and the date in the availability label follow the
    // current state.
    replaceSlotContent(m_listSlot->findChild<QWidget*>(QStringLiteral("roster_table_header_slot")), makeTableHeader());
    // The wide table keeps its header when nothing passes the filter.
    m_list->setVisible(true);
    m_empty->setVisible(false);
    replaceSlotContent(m_panelSlot, makePanel());
    return;
  }
  m_model->setRecords(groupedRosterItems(rows, m_data.nextEventStart));
  // The list and the empty card share one place, so exactly one of them is visible.
  m_list->setVisible(!rows.empty());
  m_empty->setVisible(rows.empty());
}

QWidget* RosterScreen::emptyRoster() {
  std::vector<QWidget*> actions;
  if (m_data.mayInvite) {
    actions.push_back(
        new ui::PavButton(QStringLiteral("Invite players"), [this] { openInvite(); },
                          {.key = QStringLiteral("roster_empty_invite"), .icon = QStringLiteral("person_add")}));
  }
  if (m_data.manager) {
    actions.push_back(new ui::PavButton(QStringLiteral("Import players"), [this] { openImport(); },
                                        {.key = QStringLiteral("roster_empty_import"),
                                         .icon = QStringLiteral("upload_file"),
                                         .tier = ui::PavPillTier::outlined}));
  }
  auto* card = new ui::EmptyStateCard(
      QStringLiteral("One player. You."),
      QStringLiteral("Invite the rest of the team by email, or share a code - either way, everyone who joins picks "
                     "their own number."),
      {.actions = actions});
  card->setObjectName(QStringLiteral("roster_empty"));
  // Set to the card itself, also when the narrow layout returns a page around it.
  m_empty = card;
  if (m_wide) return card;
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new TeamTitleBar(m_data.teamName.value_or(QStringLiteral("Roster")), m_data.manager));
  column->addWidget(card, 1);
  return page;
}

// Inviting and importing depend on separate rights: someone who may invite but is no manager gets
// the invite icon without the import one. The settings button is added for everyone.
QWidget* RosterScreen::titleBar() {
  std::vector<QWidget*> actions;
  if (m_data.mayInvite) {
    auto* invite = new ui::PavIconButton(QStringLiteral("person_add"), [this] { openInvite(); },
                                         {.tooltip = QStringLiteral("Invite")});
    invite->setObjectName(QStringLiteral("roster_invite_icon"));
    actions.push_back(invite);
  }
  if (m_data.manager) {
    auto* import = new ui::PavIconButton(QStringLiteral("upload_file"), [this] { openImport(); },
                                         {.tooltip = QStringLiteral("Import players")});
    import->setObjectName(QStringLiteral("roster_import_icon"));
    actions.push_back(import);
  }
  actions.push_back(new TeamSettingsButton(m_teamId));
  auto* bar = new TeamTitleBar(m_data.teamName.value_or(QStringLiteral("Roster")), m_data.manager, actions);
  bar->setObjectName(QStringLiteral("roster_title_bar"));
  return bar;
}

QWidget* RosterScreen::listHeading() {
  // Counts m_data.rows, not the filtered rows, so the numbers hold still while a filter is on.
  m_eyebrow = new ui::PavEyebrow({{rosterEyebrowText(rosterCounts(m_data.rows), m_data.seasonName), std::nullopt}});
  auto* heading = new QWidget;
  auto* column = new QVBoxLayout(heading);
  column->setContentsMargins(20, 8, 20, 8);
  column->setSpacing(4);
  column->addWidget(new ui::ThemedText(QStringLiteral("Roster"), [](const core::AppTheme& theme) {
    return theme.text.headlineMedium.withColor(theme.scheme.onSurface);
  }));
  column->addWidget(m_eyebrow);
  return heading;
}

QWidget* RosterScreen::tableHeading() {
  QString text = rosterEyebrowText(rosterCounts(m_data.rows), m_data.seasonName);
  // Adds the next event's date after the counts and season; without an event the text ends there.
  if (m_data.nextEventStart)
    text += QStringLiteral(" · next: ") + core::formatWeekdayMonthDayUpper(*m_data.nextEventStart);
  m_eyebrow = new ui::PavEyebrow({{text, std::nullopt}});
  std::vector<QWidget*> actions;
  if (m_data.mayInvite) {
    actions.push_back(new ui::PavButton(QStringLiteral("Invite"), [this] { openInvite(); },
                                        {.key = QStringLiteral("roster_invite"),
                                         .icon = QStringLiteral("person_add"),
                                         .tier = ui::PavPillTier::inverse,
                                         .height = 40}));
  }
  if (m_data.manager) {
    actions.push_back(new ui::PavButton(QStringLiteral("Import players"), [this] { openImport(); },
                                        {.key = QStringLiteral("roster_import"),
                                         .icon = QStringLiteral("upload_file"),
                                         .tier = ui::PavPillTier::outlined,
                                         .height = 40}));
  }
  return new ui::PavPageHeader(QStringLiteral("Roster"), m_eyebrow, actions);
}

// Labels and widths are filled in step, one entry for each shown column. For a tennis manager the
// columns are name 0, availability 1 and dues 2, so sorting by dues gives a sorted index of 2, and
// 2 is also the right-aligned one.
QWidget* RosterScreen::makeTableHeader() {
  const std::vector<RosterSortColumn> columns = shownColumns();
  QStringList labels;
  std::vector<std::optional<double>> widths;
  std::set<int> rightAligned;
  std::optional<int> sorted;
  const RosterTableColumns sizes;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    switch (columns[i]) {
      case RosterSortColumn::number:
        labels << QStringLiteral("No");
        widths.push_back(sizes.number);
        break;
      case RosterSortColumn::name:
        labels << QStringLiteral("Player");
        // The name column has no fixed width, unlike the others.
        widths.push_back(std::nullopt);
        break;
      case RosterSortColumn::position:
        labels << QStringLiteral("Position");
        widths.push_back(sizes.position);
        break;
      case RosterSortColumn::availability:
        labels << (m_data.nextEventStart ? core::formatWeekdayMonthDayUpper(*m_data.nextEventStart)
                                         : QStringLiteral("Next event"));
        widths.push_back(sizes.availability);
        break;
      case RosterSortColumn::dues:
        labels << QStringLiteral("Dues");
        widths.push_back(sizes.dues);
        rightAligned.insert(static_cast<int>(i));
        break;
    }
    // An unset sort column equals none of these, and one that is no longer shown is not met in the
    // loop; in both cases no header is marked as sorted.
    if (m_sort.column == columns[i]) sorted = static_cast<int>(i);
  }
  // The header reports a tap as a position among these labels, which tapColumn turns back into a
  // column.
  m_header = new ui::SortableHeaderRow(labels, widths,
                                       {.rightAligned = rightAligned,
                                        .gap = sizes.gap,
                                        .sortedColumn = sorted,
                                        .ascending = m_sort.ascending,
                                        .onSort = [this](int index) { tapColumn(index); }});
  m_header->setObjectName(QStringLiteral("roster_table_header"));
  return m_header;
}

QWidget* RosterScreen::makePanel() {
  // Only players are tallied, by the same test the player count follows: 12 rows with 2
  // manager-only ones give 10 uids. The rows are the unfiltered ones, so a position filter does
  // not change the tally.
  QStringList uids;
  for (const RosterRow& row : m_data.rows) {
    if (!isManagerOnlyRow(row)) uids << row.member.uid;
  }
  // The invites leave the old panel before it goes, for the new one.
  if (m_invites) m_invites->setParent(m_body);
  // The ledger goes in as a pointer to m_ledger, or null without one, so the member must outlive
  // the panel's use of it.
  RosterSidePanelInput input{.nextEvent = m_nextEvent,
                             .tally = schedule::tallyRsvps(uids, m_rsvps),
                             .manager = m_data.manager,
                             .ledger = m_ledger ? &*m_ledger : nullptr,
                             .hasMembers = m_ledger && !m_ledger->members.empty(),
                             .seasonName = m_data.seasonName,
                             .now = nowOf(*read(accounts::clockProvider)),
                             .invites = m_invites};
  m_sidePanel = makeRosterSidePanel(input);
  return m_sidePanel;
}

// No value clears the filter. The key in refresh does not include the filter, so refilling is
// enough.
void RosterScreen::setFilter(std::optional<QString> filter) {
  m_filter = std::move(filter);
  fill();
}

void RosterScreen::tapColumn(int index) {
  const std::vector<RosterSortColumn> columns = shownColumns();
  // Checked against the columns shown now, which can be fewer than before if the sport or the
  // manager role has changed.
  if (index < 0 || index >= static_cast<int>(columns.size())) return;
  m_sort.tap(columns[static_cast<std::size_t>(index)]);
  fill();
}

// Rows are positions in the model's records as shown, after filter and sort. Headings take up
// positions too but have no row, so tapping one does nothing.
void RosterScreen::openRow(int row) {
  const std::vector<RosterListItem>& shown = items();
  if (row < 0 || row >= static_cast<int>(shown.size()) || !shown[static_cast<std::size_t>(row)].row) return;
  openMember(shown[static_cast<std::size_t>(row)].row->member.uid);
}

void RosterScreen::openInvite() {
  // Without a router around this widget the tap has no effect.
  if (platform::router::Router* router = pageRouter(this))
    router->pushNamed(QStringLiteral("invite"), {{QStringLiteral("teamId"), m_teamId}});
}

// Managers bring in a roster from a file; the server checks the role too.
void RosterScreen::openImport() {
  if (platform::router::Router* router = pageRouter(this))
    router->pushNamed(QStringLiteral("org-import-players"), {{QStringLiteral("teamId"), m_teamId}});
}

void RosterScreen::openMember(const QString& uid) {
  if (platform::router::Router* router = pageRouter(this)) {
    // The parameter names must match those of the named route.
    router->pushNamed(QStringLiteral("player-detail"),
                      {{QStringLiteral("teamId"), m_teamId}, {QStringLiteral("uid"), uid}});
  }
}

// The route's path must carry a "teamId" parameter, as the screen takes its team from there. Each
// call makes a new screen, so filter and sort start fresh with it.
platform::router::PageBuilder rosterPage() {
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{.widget =
                                      std::make_unique<RosterScreen>(state.pathParameter(QStringLiteral("teamId")))};
  };
}

}  // namespace qv::teams
