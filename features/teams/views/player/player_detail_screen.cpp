/*
 * Shows one member of a team: header, season figures, events, contact details and, on someone
 * else's page, the report and management sections. render() gathers the watched values into one
 * PlayerDetailData, and rebuild() makes the body anew from it when it differs from what was last
 * built or when the width crosses the wide threshold. The bar is made once in the constructor and
 * keeps its back button and title, while its actions are refilled on each rebuild. The editor
 * opens from the same gathered data, so it starts from what the page shows.
 */
#include "features/teams/views/player/player_detail_screen.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/figures.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/copy_row.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/dues/state/dues_providers.h"
#include "features/schedule/state/availability_label.h"
#include "features/schedule/views/common/schedule_texts.h"
#include "features/teams/models/member_display_name.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/members/member_sections.h"
#include "features/teams/views/members/player_profile_editor.h"
#include "features/teams/views/player/player_detail_rules.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace {

namespace ui = core::ui;
namespace async = platform::async;
using core::AppTheme;
using core::TextStyle;
using core::ui::Availability;

// The width left for the content itself. rebuild() adds the wide layout's side margins on top, so
// the whole column may reach 880 + 2 * 32 = 944.
constexpr int kMaxWidth = 880;
constexpr int kShownUpcoming = 4;

ui::ThemedText* text(const QString& shown, const char* key, ui::ThemeTextStyle style, int maxLines = 1) {
  auto* label = new ui::ThemedText(shown, std::move(style), {.maxLines = maxLines});
  // A null key leaves the label without an object name.
  if (key) label->setObjectName(QString::fromLatin1(key));
  return label;
}

TextStyle muted(const AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }

// A rule across the column: faint, or strong under the figures.
class Rule : public ui::ThemeAware<QWidget> {
 public:
  // The thickness is fixed here, and the width is whatever the surrounding layout gives.
  explicit Rule(bool strong) : m_strong(strong) { setFixedHeight(strong ? 2 : 1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The theme is looked up at each paint, so no colour is stored that could go stale.
    const AppTheme& theme = core::themeOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), m_strong ? theme.scheme.onSurface : theme.pav.rule);
  }

 private:
  bool m_strong;
};

ui::ThemedText* replyLabel(Availability availability) {
  // The style function is kept by the label and runs after this call has returned, so it holds its
  // own copy of the availability.
  return text(schedule::availabilityLabel(availability), "reply_label", [availability](const AppTheme& theme) {
    return core::monoTextStyle(theme.pav, 11, {.color = theme.pav.attendanceColor(int(availability)), .weight = 700});
  });
}

// The dues statuses of the ledger's members, none while it has no value.
std::optional<UidMap<dues::DuesStatus>> duesStatusesOf(const platform::state::AsyncValue<dues::TeamLedger>& ledger) {
  // No value is kept apart from an empty map: the first means that the ledger isn't there yet or
  // failed, the second that it lists no members.
  if (!ledger.value()) return std::nullopt;
  UidMap<dues::DuesStatus> statuses;
  for (const dues::MemberBalance& member : ledger.value()->members)
    statuses.insertOrAssign(member.uid, dues::memberDuesStatus(member));
  return statuses;
}

}  // namespace

TitledNote::TitledNote(const QString& title, const QString& note, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("titled_note"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new ui::PavSectionHeader(title));
  // Passes 0 for the line limit where the page's other labels ask for one or two, as a note may be
  // a whole sentence.
  column->addWidget(text(note, "titled_note_text", muted, 0));
}

// Lays out the jersey number, where the sport has them, beside the name and the eyebrow. The wide
// flag picks the larger number, the larger name style and the wider gap.
PlayerHeader::PlayerHeader(const schedule::RosterRow& row, bool wide, const core::DateTime& joinedAt, bool hasNumbers,
                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("player_header"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(wide ? 24 : 16);
  // Points into the caller's row, which is fine as it is used only while constructing. It is null
  // for a member without a roster entry, and then the number reads "-" and the position counts as
  // not set.
  const RosterEntry* entry = row.entry ? &*row.entry : nullptr;
  if (hasNumbers) {
    const std::optional<int> number = entry ? entry->jerseyNumber : std::nullopt;
    const double size = wide ? 64 : 48;
    layout->addWidget(text(number ? QString::number(*number) : QStringLiteral("-"), "player_number",
                           [size](const AppTheme& theme) {
                             return theme.text.displaySmall.withSize(size).withColor(theme.pav.accent);
                           }),
                      0, Qt::AlignVCenter);
  }
  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  column->addWidget(text(
      memberDisplayName(row.member, entry), "player_name",
      [wide](const AppTheme& theme) {
        return (wide ? theme.text.headlineMedium : theme.text.headlineSmall).withColor(theme.scheme.onSurface);
      },
      2));
  // Turns the plain strings into eyebrow segments without a colour or other setting of their own.
  // The strings already carry their separators, so nothing is added between them here.
  std::vector<ui::EyebrowSegment> segments;
  for (const QString& segment :
       playerEyebrowSegments(entry ? entry->position : std::nullopt, row.member.role, hasNumbers, wide, joinedAt))
    segments.push_back({segment, std::nullopt});
  auto* eyebrow = new ui::PavEyebrow(std::move(segments));
  eyebrow->setObjectName(QStringLiteral("player_eyebrow"));
  column->addWidget(eyebrow);
  layout->addLayout(column, 1);
}

// Puts the season's figures side by side above a strong rule. The texts and suffixes come from
// playerStatFigures(), which also covers a season without past events.
PlayerSeasonStatsRow::PlayerSeasonStatsRow(const schedule::PlayerSeasonStats& stats, dues::DuesStatus duesStatus,
                                           bool wide, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("player_season_stats"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("This season")));
  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  const PlayerStatFigures figures = playerStatFigures(stats);
  // Each figure is added with the same stretch, so three or four of them share the row evenly. The
  // key becomes the object name by which a figure can be found.
  const auto stat = [row](const QString& value, ui::PavStat::Options options, const char* key) {
    auto* figure = new ui::PavStat(value, std::move(options));
    figure->setObjectName(QString::fromLatin1(key));
    row->addWidget(figure, 1);
  };
  stat(figures.saidIn, {.suffix = figures.saidInSuffix, .label = QStringLiteral("Said in")}, "stat_said_in");
  stat(figures.replyRate, {.suffix = figures.replyRateSuffix, .label = QStringLiteral("Reply rate")},
       "stat_reply_rate");
  // The status is captured by value because the colour function outlives this constructor.
  stat(dues::duesStatusLabel(duesStatus),
       {.label = QStringLiteral("Dues"),
        .valueColor = [duesStatus](const AppTheme& theme) { return theme.pav.duesColor(int(duesStatus)); }},
       "stat_dues");
  // The fourth figure appears in the wide layout alone. On a narrow page three have to share the
  // width.
  if (wide) stat(QString::number(stats.pollsCreated), {.label = QStringLiteral("Polls created")}, "stat_polls");
  column->addLayout(row);
  column->addWidget(new Rule(true));
}

RsvpHistoryTable::RsvpHistoryTable(const std::vector<schedule::EventAvailability>& past, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("rsvp_history_table"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The header and each row take the same widths, which keeps the columns in line. Date, location
  // and reply are fixed at 96 + 150 + 110 = 356, and the event title is the one without a fixed
  // width.
  const std::vector<std::optional<double>> widths{96.0, std::nullopt, 150.0, 110.0};
  column->addWidget(new ui::SortableHeaderRow(
      {QStringLiteral("Date"), QStringLiteral("Event"), QStringLiteral("Location"), QStringLiteral("Reply")}, widths,
      {}));
  for (const schedule::EventAvailability& entry : past) {
    const schedule::TeamEvent& event = entry.event;
    // An empty location is treated like a missing one, so the cell shows "-" and not a blank.
    const bool located = event.location && !event.location->isEmpty();
    auto* row = new ui::PavTable(
        widths,
        {text(core::formatWeekdayMonthDayUpper(event.startTime), "history_date",
              [](const AppTheme& theme) { return core::monoTextStyle(theme.pav, 11, {.color = theme.pav.muted}); }),
         text(event.title, "history_event",
              [](const AppTheme& theme) { return theme.text.titleSmall.withColor(theme.scheme.onSurface); }),
         text(located ? *event.location : QStringLiteral("-"), "history_location", muted, 2),
         replyLabel(entry.availability)});
    row->setObjectName(QStringLiteral("rsvp_history_row"));
    column->addWidget(row);
  }
}

UpcomingEventRow::UpcomingEventRow(const schedule::EventAvailability& entry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("upcoming_event_row"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // The rule sits above the texts within the row itself, so the list that holds the rows needs no
  // separators between them.
  column->addWidget(new Rule(false));
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(text(entry.event.title, "upcoming_title",
                        [](const AppTheme& theme) { return theme.text.titleSmall.withColor(theme.scheme.onSurface); }));
  texts->addWidget(text(schedule::formatEventDateLine(entry.event.startTime, entry.event.location), "upcoming_when",
                        [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); }));
  // The texts take the spare width, which pushes the reply label to the row's far edge.
  row->addLayout(texts, 1);
  row->addWidget(replyLabel(entry.availability), 0, Qt::AlignVCenter);
  column->addLayout(row);
}

ContactSection::ContactSection(const std::optional<accounts::FirestoreUser>& user, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("contact_section"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // Empty strings become missing values here, so the checks below have one case to test. A user
  // with the email "" and no phone gets the note about no contact details.
  const std::optional<QString> email = user && user->email && !user->email->isEmpty() ? user->email : std::nullopt;
  const std::optional<QString> phone =
      user && user->phoneNumber && !user->phoneNumber->isEmpty() ? user->phoneNumber : std::nullopt;
  if (!email && !phone) {
    column->addWidget(new TitledNote(QStringLiteral("Contact"), QStringLiteral("No contact details on file.")));
    // Returns before the line about other teams, so that line appears only beneath at least one
    // contact row.
    return;
  }
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Contact")));
  if (email) {
    auto* row = new ui::CopyRow(QStringLiteral("mail"), *email, QStringLiteral("Email"), true);
    row->setObjectName(QStringLiteral("contact_email"));
    column->addWidget(row);
  }
  if (phone) {
    auto* row = new ui::CopyRow(QStringLiteral("phone"), *phone, QStringLiteral("Phone"), false);
    row->setObjectName(QStringLiteral("contact_phone"));
    column->addWidget(row);
  }
  if (const QString others = otherTeamsLine(user); !others.isEmpty())
    column->addWidget(text(others, "other_teams", muted));
}

// A manager may edit anyone's profile, others just their own.
bool PlayerDetailData::canEdit(const QString& uid) const { return viewerIsManager || viewerUid == uid; }

// Stricter than canEdit(): nobody manages themselves, not even an admin, and without a known role
// or a row the answer is no. A coach viewing a captain gets true, a coach viewing an admin false.
bool PlayerDetailData::canManage(const QString& uid) const {
  if (viewerUid == uid || !viewerRole || !row) return false;
  return canManageMember(*viewerRole, row->member.role);
}

// Sets up the bar and an otherwise empty column. rebuild() later appends the body to this same
// column and fills the actions, so both must exist before the first rebuild.
PlayerDetailScreen::PlayerDetailScreen(QString teamId, QString uid, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_uid(std::move(uid)),
      m_title(text(
          QString(), "player_detail_title",
          [](const AppTheme& theme) { return core::eyebrowTextStyle(theme.pav, 13, {.color = theme.pav.muted}); })),
      m_barActions(new QWidget) {
  setObjectName(QStringLiteral("player_detail_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget;
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 0, 16, 0);
  barRow->setSpacing(8);
  // The callback can't rely on the screen still being there. The guarded pointer turns null once
  // the screen is destroyed, and the click then does nothing.
  QPointer<PlayerDetailScreen> self(this);
  auto* back = new ui::PavIconButton(QStringLiteral("arrow_back"),
                                     [self] {
                                       platform::router::Router* router = self ? pageRouter(self) : nullptr;
                                       // When the page is the first one in the router there is
                                       // nothing to go back to, so the stack is left alone.
                                       if (router && router->canPop()) router->pop();
                                     },
                                     {.size = 40, .tier = ui::PavPillTier::tinted, .tooltip = QStringLiteral("Back")});
  back->setObjectName(QStringLiteral("player_detail_back"));
  barRow->addWidget(back);
  barRow->addWidget(m_title, 1);
  auto* actions = new QHBoxLayout(m_barActions);
  actions->setContentsMargins(0, 0, 0, 0);
  barRow->addWidget(m_barActions);
  column->addWidget(bar);
}

void PlayerDetailScreen::render() {
  // Everything is watched up front and without conditions, so a change in any of these values
  // leads to a new render, whichever of them have arrived so far.
  const auto members = watch(teamMembersProvider(m_teamId));
  const auto roster = watch(currentRosterProvider(m_teamId));
  const auto team = watch(teamProvider(m_teamId));
  const auto season = watch(currentSeasonProvider(m_teamId));
  const auto ledger = watch(dues::teamLedgerProvider(m_teamId));
  const auto stats = watch(schedule::playerSeasonStatsProvider(m_teamId, m_uid));
  const auto user = watch(accounts::userByUidProvider(m_uid));
  const auto mine = watch(myMembershipOnTeamProvider(m_teamId));
  PlayerDetailData data;
  data.viewerUid = watch(accounts::currentUidProvider);
  data.viewerIsManager = watch(amManagerProvider(m_teamId));
  // Two things may be missing: the value itself while it isn't loaded, and the membership inside
  // it when the viewer has none. Both leave the role unset, which switches management off.
  if (const std::optional<TeamMember>* membership = mine.value(); membership && *membership)
    data.viewerRole = (*membership)->role;
  if (const Team* shown = team.value()) {
    data.sport = shown->sport;
    data.seasonId = shown->currentSeasonId;
  }
  // Runs after the team's own season id was stored and replaces it when the season has an id.
  // Without one, the id from the team document stays.
  if (const std::optional<Season>* current = season.value(); current && *current && (*current)->id)
    data.seasonId = (*current)->id;
  if (const std::vector<TeamMember>* all = members.value()) {
    for (const TeamMember& member : *all) {
      if (member.uid != m_uid) continue;
      // Without a roster value an empty list stands in, so the member is still passed on while the
      // roster is missing.
      const std::vector<RosterEntry> entries = roster.value() ? *roster.value() : std::vector<RosterEntry>{};
      // Handing over just this member keeps the result to their own row and skips the rest of the
      // team.
      const std::vector<schedule::RosterRow> rows =
          schedule::buildRosterRows(entries, {member}, {.dues = duesStatusesOf(ledger), .withAvailability = false});
      if (!rows.empty()) data.row = rows.front();
    }
  }
  if (const schedule::PlayerSeasonStats* figures = stats.value()) data.stats = *figures;
  if (const accounts::FirestoreUser* document = user.value()) data.user = *document;
  data.wide = width() >= core::kWideLayoutMinWidth;
  m_data = std::move(data);
  // Updates that change nothing on the page stop here. The body stays as it is, along with its
  // scroll position.
  if (m_built == m_data) return;
  rebuild();
}

void PlayerDetailScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  const bool wide = event->size().width() >= core::kWideLayoutMinWidth;
  // Resizing within the same layout costs nothing. With a threshold of W, going from W - 1 to W
  // rebuilds, while going from W to W + 1 does not.
  if (wide == m_data.wide) return;
  m_data.wide = wide;
  rebuild();
}

void PlayerDetailScreen::rebuild() {
  // Recorded before the early return below, so the page for a missing player also counts as built
  // and isn't made again by the next equal update.
  m_built = m_data;
  if (m_body) {
    // deleteLater() waits for the event loop. Hiding the old body at once keeps it from showing in
    // the column together with the new one.
    m_body->hide();
    m_body->deleteLater();
  }
  QLayout* actions = m_barActions->layout();
  core::ui::clearLayout(actions);
  // The last edit button sat in the bar or in the old body, both of which are being emptied. The
  // pointer stays null unless editButton() sets it again below.
  m_edit = nullptr;
  const PlayerDetailData& data = m_data;
  if (!data.row) {
    m_title->setText(QString());
    auto* gone = new ui::EmptyStateCard(QStringLiteral("That player is no longer on the team."),
                                        QStringLiteral("Their roster row is gone, so there is nothing to show here."));
    gone->setObjectName(QStringLiteral("player_gone"));
    m_body = gone;
    layout()->addWidget(gone);
    return;
  }
  const schedule::RosterRow& row = *data.row;
  const QString name = memberDisplayName(row.member, row.entry ? &*row.entry : nullptr);
  m_title->setText(name.toUpper());
  const bool canEdit = data.canEdit(m_uid);
  // Makes the button and remembers it in `m_edit`. The two places that call it exclude each other,
  // the bar when wide and the column when narrow, so a rebuild makes at most one.
  const auto editButton = [this](const QString& label) {
    m_edit = new ui::PavButton(label, [this] { openEditor(); },
                               {.key = QStringLiteral("player_detail_edit_button"),
                                .icon = QStringLiteral("edit"),
                                .tier = ui::PavPillTier::outlined,
                                .height = 40});
    return m_edit;
  };
  if (data.wide && canEdit) actions->addWidget(editButton(QStringLiteral("Edit")));

  auto* content = new QWidget;
  // With 32 on each side in the wide layout, this leaves exactly 880 for the sections.
  content->setMaximumWidth(kMaxWidth + 2 * 32);
  auto* column = new QVBoxLayout(content);
  const int side = data.wide ? 32 : 20;
  column->setContentsMargins(side, 12, side, 32);
  column->setSpacing(24);
  column->addWidget(new PlayerHeader(row, data.wide, row.member.joinedAt, sportHasJerseyNumbers(data.sport)));
  if (!data.wide && canEdit) column->addWidget(editButton(QStringLiteral("Edit player")), 0, Qt::AlignLeft);
  column->addWidget(new PlayerSeasonStatsRow(data.stats, row.duesStatus, data.wide));
  // The layouts show different things: wide the table of past replies, narrow the next events.
  // Each has a note of its own for when there is nothing to list.
  if (data.wide) {
    if (!data.stats.past.empty()) {
      auto* block = new QWidget;
      auto* blockColumn = new QVBoxLayout(block);
      blockColumn->setContentsMargins(0, 0, 0, 0);
      blockColumn->setSpacing(8);
      blockColumn->addWidget(
          new ui::PavSectionHeader(QStringLiteral("Attendance · last %1 events").arg(data.stats.past.size())));
      blockColumn->addWidget(new RsvpHistoryTable(data.stats.past));
      column->addWidget(block);
    } else {
      column->addWidget(
          new TitledNote(QStringLiteral("Attendance"), QStringLiteral("Nothing has happened yet this season.")));
    }
  } else if (!data.stats.upcoming.empty()) {
    auto* block = new QWidget;
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(12);
    blockColumn->addWidget(new ui::PavSectionHeader(QStringLiteral("Upcoming")));
    // Stops at the shorter of the list and the limit: six upcoming events give four rows, two give
    // two.
    for (size_t i = 0; i < data.stats.upcoming.size() && i < size_t(kShownUpcoming); ++i)
      blockColumn->addWidget(new UpcomingEventRow(data.stats.upcoming[i]));
    column->addWidget(block);
  } else {
    column->addWidget(new TitledNote(QStringLiteral("Upcoming"), QStringLiteral("Nothing on the schedule yet.")));
  }
  column->addWidget(new ContactSection(data.user));
  // On your own page there is nobody to report or block, and canManage() would refuse as well.
  if (data.viewerUid != m_uid) {
    column->addWidget(new Rule(false));
    column->addWidget(new ReportBlockSection(m_teamId, name, m_uid));
    if (data.canManage(m_uid)) {
      // The callback leaves the page once the section calls it. By then the screen may already be
      // gone, so it goes through a guarded pointer as the back button does.
      QPointer<PlayerDetailScreen> self(this);
      column->addWidget(new MemberActionsSection(m_teamId, row, [self] {
        platform::router::Router* router = self ? pageRouter(self) : nullptr;
        if (router && router->canPop()) router->pop();
      }));
    }
  }
  column->addStretch(1);
  QScrollArea* scroll = ui::makeVerticalScrollArea(content);
  // Centres the column once the window is wider than its maximum, and keeps it at the top.
  scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_body = scroll;
  layout()->addWidget(scroll);
}

void PlayerDetailScreen::openEditor() {
  if (!m_data.row) return;
  // Copies what the editor needs, so a rebuild while the sheet is open doesn't change its data.
  // Roles are offered only to a viewer who may manage this member, which leaves the list empty on
  // one's own page. The profile fields need a known season as well as the right to edit.
  PlayerProfileEditorOptions options{
      .teamId = m_teamId,
      .seasonId = m_data.seasonId,
      .sport = m_data.sport,
      .row = *m_data.row,
      .assignableRoles = m_data.canManage(m_uid) && m_data.viewerRole ? assignableRolesOnPlayerPage(*m_data.viewerRole)
                                                                      : QList<TeamRole>{},
      .showProfileFields = m_data.seasonId.has_value() && m_data.canEdit(m_uid),
  };
  // The coroutine takes its data as parameters and captures nothing. Parameters are copied into
  // the coroutine's frame, while captures would live in the lambda object, which is gone once
  // openEditor() returns.
  const auto showing = [](QPointer<PlayerDetailScreen> self, PlayerProfileEditorOptions options) -> async::Task<> {
    if (!self) co_return;
    // The builder holds its own copy of the options. The value the sheet closes with is awaited
    // and then dropped.
    async::Task<std::optional<QVariant>> sheet =
        ui::showAdaptiveSheet(self, [options] { return new PlayerProfileEditor(options); });
    co_await std::move(sheet);
  };
  async::spawn(showing(QPointer<PlayerDetailScreen>(this), std::move(options)),
               QStringLiteral("player profile editor"));
}

// The route must define the path parameters `teamId` and `uid` under exactly these names, as the
// screen gets its team and member from nowhere else.
platform::router::PageBuilder playerDetailPage() {
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<PlayerDetailScreen>(state.pathParameter(QStringLiteral("teamId")),
                                                       state.pathParameter(QStringLiteral("uid")))};
  };
}

}  // namespace qv::teams
