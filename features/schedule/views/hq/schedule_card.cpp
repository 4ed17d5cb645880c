/*
 * Builds the Team HQ schedule table: a header and up to five upcoming events with date, type,
 * title, location, headcount and the user's own answer. ScheduleCard watches the team's upcoming
 * events and passes them to an AsyncValueView, whose builder makes a ScheduleCardRow per event
 * shown. A ScheduleCardRow watches the answers to its event, if that has an id, and replaces its
 * own cells. Header and rows take their columns from columnsAt, which keeps them aligned without a
 * shared grid. The card paints the background and the lines between rows, using the row pointers
 * in m_rows.
 */
#include "features/schedule/views/hq/schedule_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/base/pressable.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/figures.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/schedule/state/availability_label.h"
#include "features/schedule/state/availability_of.h"
#include "features/schedule/state/event_providers.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"
#include "features/schedule/views/hq/next_up_card.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
using core::AppTheme;

constexpr int kShownEvents = 5;
// The zeros mark the event and location columns, which columnsAt computes. The other widths must
// match the sum written out there, or the row no longer fills its width.
const int kFixed[] = {84, 92, 0, 0, 108, 84};

// A rectangle whose children are placed by the row layout.
class RowCells : public QWidget {
 public:
  // Takes the cells over as children, so they are deleted with the row. There may be at most six,
  // since they are looked up by index in the six columns of columnsAt.
  explicit RowCells(std::vector<QWidget*> cells) : m_cells(std::move(cells)) {
    for (QWidget* cell : m_cells) cell->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  QSize sizeHint() const override { return {600, heightForWidth(600)}; }
  // A minimum width of 0 lets the table shrink below the 600 the hint asks for.
  QSize minimumSizeHint() const override { return {0, heightForWidth(600)}; }
  bool hasHeightForWidth() const override { return true; }
  // The tallest cell at its column's width (a wrapped location counts).
  int heightForWidth(int width) const override {
    const auto columns = ScheduleCardRowLayout::columnsAt(width);
    int height = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) height = std::max(height, cellHeight(i, columns[i].second));
    return height;
  }

 protected:
  // Each cell gets its own height, cut to the row's, and is centred: a 24 high pill in a 40 high
  // row starts at y 8.
  void resizeEvent(QResizeEvent* event) override {
    const auto columns = ScheduleCardRowLayout::columnsAt(event->size().width());
    for (size_t i = 0; i < m_cells.size(); ++i) {
      const int height = std::min(event->size().height(), cellHeight(i, columns[i].second));
      m_cells[i]->setGeometry(columns[i].first, (event->size().height() - height) / 2, columns[i].second, height);
    }
  }

 private:
  int cellHeight(size_t i, int width) const {
    const QWidget* cell = m_cells[i];
    return cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height();
  }

  std::vector<QWidget*> m_cells;
};

QWidget* headerCell(const char* text) {
  return scheduleText(QString::fromLatin1(text), nullptr, [](const AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10, {.color = theme.pav.faint});
  });
}

// A pill of text in a colour on its 12 % tint. Narrower than its text (a
// game's type, side and jerseys in the type column), it takes more lines.
class TintPill : public ui::ThemeAware<QWidget> {
 public:
  TintPill(QString text, ui::ThemeColor colour, bool centred, bool filled = false)
      : m_text(std::move(text)), m_colour(std::move(colour)), m_centred(centred), m_filled(filled) {}
  QSize sizeHint() const override {
    return {int(std::ceil(ui::measureText(style(core::themeOf(this)), m_text).width())) + 2 * kPadding, kHeight};
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    if (width >= sizeHint().width()) return kHeight;
    const QSizeF lines = ui::measureText(style(core::themeOf(this)), m_text, std::max(1, width - 2 * kPadding),
                                         {.maxLines = 0, .elide = false});
    return std::max(kHeight, int(std::ceil(lines.height())) + 10);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = core::themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = std::min<double>(this->width(), sizeHint().width());
    const double left = m_centred ? (this->width() - width) / 2 : 0;
    const QRectF pill(left, 0, width, height());
    // Capped at 12, half the height of a one-line pill, so one with several lines keeps rounded
    // corners instead of turning into an oval.
    const double radius = std::min(pill.height(), double(kHeight)) / 2;
    QPainterPath shape;
    shape.addRoundedRect(pill, radius, radius);
    painter.fillPath(shape, m_filled ? m_colour(theme) : ui::withOpacity(m_colour(theme), 0.12));
    ui::paintText(painter, pill.adjusted(kPadding, 0, -kPadding, 0), style(theme), m_text,
                  {.alignment = Qt::AlignCenter, .maxLines = 0, .elide = false});
  }

 private:
  static constexpr int kHeight = 24;
  static constexpr int kPadding = 10;

  core::TextStyle style(const AppTheme& theme) const {
    return core::eyebrowTextStyle(theme.pav, 10, {.color = m_filled ? QColor(Qt::white) : m_colour(theme)});
  }
  QString m_text;
  ui::ThemeColor m_colour;
  bool m_centred;
  bool m_filled;
};

QWidget* typePill(const QString& tags, bool match) {
  auto* pill = new TintPill(
      tags, [match](const AppTheme& theme) { return match ? theme.pav.accent : theme.scheme.secondary; }, true);
  pill->setObjectName(QStringLiteral("schedule_card_type"));
  return pill;
}

}  // namespace

ScheduleCardRowLayout::ScheduleCardRowLayout(std::vector<QWidget*> cells, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new RowCells(std::move(cells)));
}

// The fixed columns and five gaps take 84 + 92 + 108 + 84 + 60 = 428. At 600 that leaves 172, of
// which the event gets 103 (rounded down) and the location the other 69, so the columns start at
// 0, 96, 200, 315, 396 and 516 and end at exactly 600. Below 428 both flexible columns are 0 wide
// and the row runs past its width.
std::vector<std::pair<int, int>> ScheduleCardRowLayout::columnsAt(int width) {
  const int fixed = 84 + 92 + 108 + 84 + 5 * kGap;
  const int free = std::max(0, width - fixed);
  const int event = free * 3 / 5;
  const int location = free - event;
  std::vector<std::pair<int, int>> columns;
  int x = 0;
  for (int i = 0; i < 6; ++i) {
    const int w = i == 2 ? event : i == 3 ? location : kFixed[i];
    columns.emplace_back(x, w);
    x += w + kGap;
  }
  return columns;
}

int goingCount(const teams::UidMap<Rsvp>& rsvps) {
  int going = 0;
  for (const auto& [uid, rsvp] : rsvps) {
    if (rsvp.status == RsvpStatus::going) ++going;
  }
  return going;
}

double headcountFraction(int going, int playingMembers) {
  if (playingMembers <= 0) return 0;
  // Going answers count whoever gave them, so 13 of 12 is possible; the bar then stays full.
  return std::min(1.0, double(going) / double(playingMembers));
}

ScheduleCardRow::ScheduleCardRow(QString teamId, QString seasonId, TeamEvent event, int playingMembers, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_event(std::move(event)),
      m_playing(playingMembers) {
  setObjectName(QStringLiteral("schedule_card_row"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

QString ScheduleCardRow::headcountText() const { return m_headcount; }
QString ScheduleCardRow::youText() const { return m_you; }

// Reads the user's id and the event's answers, turns them into the two texts, then replaces the
// whole row, so no cell has to be updated in place.
void ScheduleCardRow::render() {
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  // Answers not known yet, or not readable, are not "nobody answered".
  enum class Answers { known, loading, failed };
  // Starts as known because an event without an id has no answers to load: it keeps the empty map
  // and reads 0 of the playing members, with a dash for the user.
  Answers answers = Answers::known;
  teams::UidMap<Rsvp> rsvps;
  if (m_event.id) {
    const auto loaded = watch(rsvpsByUidProvider(m_teamId, *m_event.id));
    // The error is tested first, so a failed load reads as failed even when a value is there too.
    if (loaded.hasError()) {
      answers = Answers::failed;
    } else if (!loaded.value()) {
      answers = Answers::loading;
    } else {
      rsvps = *loaded.value();
    }
  }
  const int going = goingCount(rsvps);
  // Points into the local map, so the pill's colour below captures the availability by value and
  // not this pointer, which is no longer valid once render returns.
  const Rsvp* mine = uid ? rsvps.find(*uid) : nullptr;
  const Availability availability = mine ? availabilityOf(mine->status) : Availability::noReply;
  switch (answers) {
    case Answers::known:
      m_headcount = QStringLiteral("%1/%2").arg(going).arg(m_playing);
      m_you = mine ? availabilityLabel(availability) : QStringLiteral("-");
      break;
    case Answers::loading: m_headcount = m_you = QStringLiteral("…"); break;
    case Answers::failed:
      m_headcount = QStringLiteral("Didn't load");
      m_you = QStringLiteral("?");
      break;
  }

  core::ui::discardWidget(m_row);
  const auto muted = [](const AppTheme& theme) {
    return theme.text.bodyMedium.withSize(13).withColor(theme.pav.muted);
  };
  const bool match = isMatchType(m_event.type);
  auto* headcount = new QWidget;
  auto* headcountRow = new QHBoxLayout(headcount);
  headcountRow->setContentsMargins(0, 0, 0, 0);
  headcountRow->setSpacing(8);
  // No bar while loading or failed, as an empty one would look like nobody going.
  if (answers == Answers::known)
    headcountRow->addWidget(new ui::PavProgressBar(headcountFraction(going, m_playing)), 1);
  headcountRow->addWidget(scheduleText(m_headcount, "schedule_card_headcount", [](const AppTheme& theme) {
    return core::monoTextStyle(theme.pav, 11, {.color = theme.scheme.onSurface});
  }));
  // The map stays empty unless the answers are known, so mine is null for the placeholders and
  // they come out as plain text; the filled pill is kept for a real answer.
  QWidget* you =
      mine ? static_cast<QWidget*>(new TintPill(
                 m_you, [availability](const AppTheme& theme) { return theme.pav.attendanceColor(int(availability)); },
                 false, true))
           : scheduleText(m_you, nullptr, muted);
  you->setObjectName(QStringLiteral("schedule_card_you"));
  const bool located = m_event.location && !m_event.location->isEmpty();
  auto* row = new ScheduleCardRowLayout(
      {scheduleText(
           formatWeekdayNumericUpper(m_event.startTime), "schedule_card_date",
           [](const AppTheme& theme) { return core::monoTextStyle(theme.pav, 12, {.color = theme.scheme.onSurface}); }),
       typePill(eventTagLine(m_event), match),
       scheduleText(m_event.title, "schedule_card_event",
                    [](const AppTheme& theme) { return theme.text.titleSmall.withColor(theme.scheme.onSurface); }),
       scheduleText(located ? *m_event.location : QStringLiteral("-"), "schedule_card_location", muted, 2), headcount,
       you});
  auto* tap = new ui::Pressable;
  auto* tapLayout = new QVBoxLayout(tap);
  tapLayout->setContentsMargins(0, 10, 0, 10);
  tapLayout->addWidget(row);
  tap->setCursor(Qt::PointingHandCursor);
  const QString teamId = m_teamId;
  if (answers == Answers::failed)
    tap->setToolTip(QStringLiteral("Answers didn't load. Check your connection and try again."));
  // Captures copies of the team id, season and event plus the tap itself, so the action reads
  // nothing of this row.
  tap->setAction([tap, teamId, shown = SeasonEvent{m_seasonId, m_event}] { openSeasonEvent(tap, teamId, shown); });
  m_row = tap;
  layout()->addWidget(tap);
}

ScheduleCard::ScheduleCard(QString teamId, QString seasonId, int playingMembers, bool manager, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_seasonId(std::move(seasonId)), m_playing(playingMembers) {
  setObjectName(QStringLiteral("schedule_card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 18, 22, 14);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->addWidget(
      scheduleText(QStringLiteral("Schedule"), "schedule_card_title",
                   [](const AppTheme& theme) { return theme.text.titleMedium.withColor(theme.scheme.onSurface); }),
      1);
  const QString team = m_teamId;
  auto* viewAll = new ui::PavTextButton(QStringLiteral("View all"),
                                        [this, team] { goToTeamTab(this, QStringLiteral("schedule"), team); });
  viewAll->setObjectName(QStringLiteral("schedule_card_view_all"));
  header->addWidget(viewAll);
  if (manager) {
    const QString seasonForNew = m_seasonId;
    auto* add = new ui::PavButton(
        QStringLiteral("Add event"),
        [this, team, seasonForNew] {
          if (platform::router::Router* router = teams::pageRouter(this))
            router->pushNamed(QStringLiteral("create-event"), {{QStringLiteral("teamId"), team}}, {}, seasonForNew);
        },
        {.key = QStringLiteral("schedule_card_add"), .icon = QStringLiteral("add"), .height = 44});
    header->addWidget(add);
  }
  column->addLayout(header);
  // Starts as loading until render hands over a value. The builder reads m_playing when it runs,
  // so rows built later carry the current count.
  m_body = new ui::AsyncValueView<std::vector<TeamEvent>>(
      platform::state::AsyncValue<std::vector<TeamEvent>>::loading(),
      [this](const std::vector<TeamEvent>& events) -> QWidget* {
        // paintEvent walks m_rows, so the old table's rows are dropped before either the empty
        // text or a new table is built.
        m_rows.clear();
        if (events.empty()) {
          return scheduleText(QStringLiteral("Nothing on the schedule yet."), "schedule_card_empty", mutedBody);
        }
        auto* table = new QWidget;
        auto* rows = new QVBoxLayout(table);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        rows->addWidget(
            new ScheduleCardRowLayout({headerCell("DATE"), headerCell("TYPE"), headerCell("EVENT"),
                                       headerCell("LOCATION"), headerCell("HEADCOUNT"), headerCell("YOU")}));
        for (size_t i = 0; i < std::min<size_t>(events.size(), kShownEvents); ++i) {
          auto* row = new ScheduleCardRow(m_teamId, m_seasonId, events[i], m_playing);
          m_rows.push_back(row);
          rows->addWidget(row);
        }
        return table;
      });
  column->addWidget(m_body);
}

void ScheduleCard::setPlayingMembers(int playingMembers) {
  if (playingMembers == m_playing) return;
  m_playing = playingMembers;
  // An empty m_shown equals no list, so render cannot stop early on unchanged events and passes
  // them on again for the new count.
  m_shown.reset();
  rebuildNow();
}

void ScheduleCard::render() {
  const auto events = watch(upcomingEventsProvider(m_teamId));
  // The member is a plain QWidget pointer; the cast relies on the constructor having stored
  // exactly this type in it.
  auto* view = static_cast<ui::AsyncValueView<std::vector<TeamEvent>>*>(m_body);
  if (events.value() && m_shown == *events.value() && !events.hasError()) return;
  m_shown = events.value() ? std::optional(*events.value()) : std::nullopt;
  view->setValue(events);
}

void ScheduleCard::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  painter.fillPath(shape, theme.scheme.surfaceContainerLow);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.drawPath(shape);
  for (const ScheduleCardRow* row : m_rows) {
    // Rows sit in the table inside the body, so their position is mapped to the card first. The
    // line lies 1 above the row's top: the first one parts the header from the first event, and
    // none follows the last.
    const QPoint at = row->mapTo(this, QPoint(0, 0));
    painter.fillRect(QRectF(at.x(), at.y() - 1, row->width(), 1), theme.pav.rule);
  }
}

}  // namespace qv::schedule
