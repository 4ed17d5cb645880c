/*
 * Builds the month form of the schedule: a heading, a grid of days and the list of the selected
 * day's events. Rows are sorted into days by the local date of their start; the month's go to the
 * grid and the selected day's to the list. A press on a day or an arrow hands a date to a
 * callback, and showing another month or day takes a new view. update() compares before it touches
 * anything: true means the existing widgets took the new figures, false that they still show the
 * old ones. In the wide form, resizing moves the same grid and list between side-by-side and
 * stacked.
 */
#include "features/schedule/views/schedule/month_views.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/schedule/views/common/event_card_surface.h"
#include "features/schedule/views/common/month_grid.h"
#include "features/schedule/views/common/rsvp_control.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
using core::AppTheme;

// Both the cells' fixed height and the box's total height come from this. A cell's margins take 34
// at the top and 4 at the bottom, which leaves 70 for the chips, the gaps of 3 between them and
// the "+2 more" line.
constexpr int kLargeWeekHeight = 108;
constexpr int kShownChips = 3;
constexpr int kNothingScheduledGap = 14;  // under the day's header
constexpr int kWideInset = 32;
constexpr int kDayColumnGap = 32;
constexpr int kDayColumnWidth = 360;
// A grid cell narrower than this cuts a chip's "7:00 PM" short: below it the
// day's list goes under the grid rather than beside it.
constexpr int kReadableCellWidth = 84;

core::DateTime atMidnight(QDate day) { return core::DateTime::local(day.year(), day.month(), day.day()); }

// The locale is fixed, so the name stays English whatever language the system runs in.
QString monthName(QDate month) {
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale.toString(month, QStringLiteral("MMMM"));
}

// Equal stretch without gaps or margins keeps each label centred over its grid column, as the
// grids stretch their seven columns equally too. The row is returned without a parent; the
// caller's layout adopts it.
QWidget* weekdayHeader(const QStringList& labels, double size, double spacing) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (const QString& label : labels) {
    auto* text = new ui::ThemedText(label,
                                    [size, spacing](const AppTheme& theme) {
                                      // The factor is zeroed because the callers pass the letter
                                      // spacing as an absolute value: 1.4 at size 10 and 1.54 at
                                      // size 11, both 0.14 of the size.
                                      core::TextStyle style = core::eyebrowTextStyle(
                                          theme.pav, size, {.color = theme.pav.faint, .spacingFactor = 0});
                                      style.letterSpacing = spacing;
                                      return style;
                                    },
                                    {.alignment = Qt::AlignCenter});
    layout->addWidget(text, 1);
  }
  return row;
}

QWidget* scrolled(QWidget* content) { return ui::makeVerticalScrollArea(content); }

// "Main field · 3 in · 1 maybe".
QString dayEventMeta(const ScheduleRow& row) {
  // Parts are collected first and joined last, so a missing or empty location leaves no stray
  // separator. The "in" figure stays even at zero, the "maybe" figure does not: no location and no
  // answers give "0 in".
  QStringList meta;
  if (row.event.location && !row.event.location->isEmpty()) meta << *row.event.location;
  meta << QStringLiteral("%1 in").arg(row.tally.inCount);
  if (row.tally.maybeCount > 0) meta << QStringLiteral("%1 maybe").arg(row.tally.maybeCount);
  return meta.join(QStringLiteral(" · "));
}

}  // namespace

// The day within `month` doesn't matter. The year is compared as well, so March 2027 stays out of
// March 2026, and the rows keep their order.
std::vector<ScheduleRow> rowsInMonth(const std::vector<ScheduleRow>& rows, QDate month) {
  std::vector<ScheduleRow> shown;
  for (const ScheduleRow& row : rows) {
    const QDate day = row.event.startTime.localDate();
    if (day.year() == month.year() && day.month() == month.month()) shown.push_back(row);
  }
  return shown;
}

// The start alone decides: an event that runs past midnight is listed on the day it began.
std::vector<ScheduleRow> rowsOnDay(const std::vector<ScheduleRow>& rows, QDate day) {
  std::vector<ScheduleRow> shown;
  for (const ScheduleRow& row : rows) {
    if (row.event.startTime.localDate() == day) shown.push_back(row);
  }
  return shown;
}

// A day without events gets no key, so readers look it up with find(). Just the event is kept,
// without the row's tally or answer, which is why a new answer alone leaves two of these maps
// equal in MonthView::update().
std::map<QDate, std::vector<TeamEvent>> eventsByDay(const std::vector<ScheduleRow>& rows) {
  std::map<QDate, std::vector<TeamEvent>> byDay;
  for (const ScheduleRow& row : rows) byDay[row.event.startTime.localDate()].push_back(row.event);
  return byDay;
}

MonthHeader::MonthHeader(QDate month, int eventCount, PickDay onMonth, bool wide, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("month_header"));
  auto* row = new QHBoxLayout(this);
  // The wide form has no side margins here because MonthView already insets its whole layout.
  row->setContentsMargins(wide ? 0 : 20, 16, wide ? 0 : 20, 12);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(6);
  titles->addWidget(scheduleText(monthName(month), "month_title", [](const AppTheme& theme) {
    return theme.text.headlineMedium.withSize(27).withColor(theme.scheme.onSurface);
  }));
  auto* eyebrow = new ui::PavEyebrow({{QString::number(month.year()), std::nullopt},
                                      {QStringLiteral(" · ") + eventCountText(eventCount), std::nullopt}});
  eyebrow->setObjectName(QStringLiteral("month_eyebrow"));
  titles->addWidget(eyebrow);
  row->addLayout(titles, 1);
  // Each button's target month is worked out here, once. Pressing twice therefore asks for the
  // same month again unless the header has been rebuilt in between. Without a callback a press
  // does nothing.
  const auto go = [onMonth](QDate target) {
    return [onMonth, target] {
      if (onMonth) onMonth(target);
    };
  };
  auto* previous = new ui::PavIconButton(QStringLiteral("chevron_left"), go(previousMonth(month)),
                                         {.size = 40, .iconSize = 20, .tooltip = QStringLiteral("Previous month")});
  previous->setObjectName(QStringLiteral("previous_month"));
  auto* next = new ui::PavIconButton(QStringLiteral("chevron_right"), go(nextMonth(month)),
                                     {.size = 40, .iconSize = 20, .tooltip = QStringLiteral("Next month")});
  next->setObjectName(QStringLiteral("next_month"));
  row->addWidget(previous, 0, Qt::AlignTop);
  row->addSpacing(8);
  row->addWidget(next, 0, Qt::AlignTop);
}

CompactDayCell::CompactDayCell(QDate day, bool inMonth, bool selected, std::vector<TeamEvent> events,
                               std::function<void()> tap, QWidget* parent)
    : InkPressable(parent), m_day(day), m_inMonth(inMonth), m_selected(selected), m_events(std::move(events)) {
  setAction(std::move(tap));
  // The number is painted rather than held in a label, so assistive tools need the date spelled
  // out, such as "March 5".
  setAccessibleName(QLocale(QLocale::English).toString(day, QStringLiteral("MMMM d")));
  setMinimumHeight(44);
  // The height follows the width but never drops below 44: a cell 60 wide asks for 60, one 40 wide
  // for 44.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void CompactDayCell::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 12, 12);
  if (m_selected) painter.fillPath(shape, theme.pav.accent);
  // Painted after the accent fill and before the number, so hover and press show on a selected day
  // without covering its text.
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  // Selection is tested first, so a selected day of an adjacent month gets the selected colour,
  // not the faint one.
  const QColor textColor = m_selected ? theme.pav.onInverse : m_inMonth ? theme.scheme.onSurface : theme.pav.faint;
  const core::TextStyle style = theme.text.bodyMedium.withWeight(m_selected ? 700 : 500).withColor(textColor);
  // A gap of 4 and a dot of 4 count towards the block that is centred. In a cell 44 high with a
  // line height of 20, the number starts at 8 and the dots at 32; without events the number starts
  // at 12.
  const double dots = m_events.empty() ? 0 : 4 + 4;
  const double top = height() / 2.0 - (style.lineHeight() + dots) / 2;
  ui::paintText(painter, QRectF(0, top, width(), style.lineHeight()), style, QString::number(m_day.day()),
                {.alignment = Qt::AlignCenter});
  const int count = dotCount();
  // Each dot takes a slot of 6, with the 4-wide dot inset by 1. Three dots in a cell 50 wide start
  // at x = 16 and are drawn at 17, 23 and 29, ending at 33, which is even about the middle.
  double x = width() / 2.0 - count * 3.0;
  for (int i = 0; i < count; ++i) {
    // The index stays in range because dotCount() is capped by the number of events. On the accent
    // fill the type colours give way to the colour of the number.
    const QColor colour = m_selected ? theme.pav.onInverse : eventTypeColor(theme, m_events[size_t(i)].type);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(x + 1, top + style.lineHeight() + 4, 4, 4));
    x += 6;
  }
}

MonthEventChip::MonthEventChip(TeamEvent event, QWidget* parent) : ThemeAware(parent), m_event(std::move(event)) {
  setObjectName(QStringLiteral("month_event_chip"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QString MonthEventChip::text() const {
  return core::formatTimeOfDay(m_event.startTime) + QLatin1Char(' ') + m_event.title;
}

namespace {
// Shared by measuring and painting; if the two used different fonts, the reserved height and the
// elision test would no longer match what is drawn.
core::TextStyle chipStyle(const AppTheme& theme, EventType type) {
  return theme.text.labelSmall.withSize(11).withColor(eventTypeColor(theme, type));
}
}  // namespace

int MonthEventChip::heightForWidth(int width) const {
  const core::TextStyle style = chipStyle(core::themeOf(this), m_event.type);
  // The 8 and the 4 are the insets paintEvent() leaves around the text: 4 on each side, 2 above
  // and below. Text measured at 27.4 high gives 28 + 4 = 32. The width is held to at least 1 for
  // chips narrower than their insets.
  return int(std::ceil(ui::measureText(style, text(), std::max(1, width - 8), {.maxLines = 2}).height())) + 4;
}

// The 60 is a nominal width; the height a layout gives the chip follows from heightForWidth() at
// the real one.
QSize MonthEventChip::sizeHint() const { return {60, heightForWidth(60)}; }

// Compares the height of the text without a line limit to its height cut at two lines. Three lines
// of 14 make 42 against 28, so the text is cut; text that fits in two lines measures the same both
// ways.
bool MonthEventChip::elided() const {
  const core::TextStyle style = chipStyle(core::themeOf(this), m_event.type);
  const double room = std::max(1, width() - 8);
  return ui::measureText(style, text(), room, {.maxLines = 0}).height() >
         ui::measureText(style, text(), room, {.maxLines = 2}).height();
}

void MonthEventChip::resizeEvent(QResizeEvent* event) {
  ThemeAware::resizeEvent(event);
  // Whether the text fits depends on the width, so this is decided again at each resize. The empty
  // string takes away a tooltip that a wider chip no longer needs.
  setToolTip(elided() ? text() : QString());
}

void MonthEventChip::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 4, 4);
  painter.fillPath(shape, ui::withOpacity(eventTypeColor(theme, m_event.type), 0.12));
  ui::paintText(painter, QRectF(rect()).adjusted(4, 2, -4, -2), chipStyle(theme, m_event.type), text(),
                {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2});
}

LargeDayCell::LargeDayCell(QDate day, bool inMonth, bool today, bool selected, std::vector<TeamEvent> events, int shown,
                           std::function<void()> tap, QWidget* parent)
    : InkPressable(parent), m_day(day), m_inMonth(inMonth), m_today(today), m_selected(selected) {
  setAction(std::move(tap));
  setAccessibleName(QLocale(QLocale::English).toString(day, QStringLiteral("MMMM d")));
  // Sorting comes before the cut to `shown`, so the day's earliest events get the chips. The
  // stable sort leaves events with the same start in the order they came in.
  std::stable_sort(events.begin(), events.end(),
                   [](const TeamEvent& a, const TeamEvent& b) { return a.startTime < b.startTime; });
  auto* column = new QVBoxLayout(this);
  // The top margin clears the number's circle, which paintEvent() draws 22 wide at an offset of 6,
  // with 6 more below it. The two must change together.
  column->setContentsMargins(6, 6 + 22 + 6, 6, 4);
  column->setSpacing(3);
  m_chips = std::min(int(events.size()), shown);
  for (int i = 0; i < m_chips; ++i) column->addWidget(new MonthEventChip(events[size_t(i)]));
  // Five events with `shown` at 3 give three chips and "+2 more"; exactly three give no such line
  // and leave m_more empty.
  if (int(events.size()) > shown) {
    m_more = QStringLiteral("+%1 more").arg(int(events.size()) - shown);
    column->addWidget(scheduleText(m_more, "more_events", [](const AppTheme& theme) {
      return core::eyebrowTextStyle(theme.pav, 9, {.color = theme.pav.muted});
    }));
  }
  column->addStretch(1);
}

void LargeDayCell::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The grid's box has rounded corners: a corner cell's tint and ripple stay
  // inside them (the box's border is 1 wide, so its inner radius is 13).
  QPainterPath cell;
  cell.addRect(QRectF(rect()));
  QPainterPath box;
  // The cell must be a direct child of the grid's box, since the parent's rectangle is taken as
  // that box. Shifting by the cell's position brings it into the cell's own coordinates: for the
  // first cell, at (1, 1), the inner box starts at (0, 0).
  box.addRoundedRect(QRectF(parentWidget()->rect()).adjusted(1, 1, -1, -1).translated(-QPointF(pos())), 13, 13);
  const QPainterPath shape = cell.intersected(box);
  if (m_selected) painter.fillPath(shape, ui::withOpacity(theme.scheme.primary, 0.08));
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  const QRectF circle(6, 6, 22, 22);
  if (m_today) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.scheme.primary);
    painter.drawEllipse(circle);
  }
  // Today's white comes first because the number then stands on the filled circle, even when the
  // day belongs to an adjacent month.
  const QColor colour = m_today ? QColor(Qt::white) : m_inMonth ? theme.scheme.onSurface : theme.pav.faint;
  ui::paintText(painter, circle,
                theme.text.bodyMedium.withSize(13).withWeight(m_today || m_selected ? 700 : 500).withColor(colour),
                QString::number(m_day.day()), {.alignment = Qt::AlignCenter});
}

CompactMonthGrid::CompactMonthGrid(MonthGridInput input, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("compact_month_grid"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 0, 14, 0);
  column->setSpacing(8);
  column->addWidget(weekdayHeader({"M", "T", "W", "T", "F", "S", "S"}, 10, 1.4));
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  const MonthGrid days = monthGridOf(input.month);
  for (size_t i = 0; i < days.days.size(); ++i) {
    const QDate day = days.days[i];
    // find() rather than operator[], which would add an empty entry for each quiet day.
    const auto found = input.events.find(day);
    // Copied for the cell's action, which outlives `input`.
    const PickDay onDay = input.onDay;
    // Comparing month numbers without the year is enough, as a grid reaches no further than the
    // adjacent months.
    auto* cell =
        new CompactDayCell(day, day.month() == input.month.month(), day == input.selected,
                           found == input.events.end() ? std::vector<TeamEvent>{} : found->second, [onDay, day] {
                             if (onDay) onDay(day);
                           });
    m_cells.push_back(cell);
    // The days run on in order, seven to a row: index 9 lands in row 1, column 2, a Wednesday.
    grid->addWidget(cell, int(i / 7), int(i % 7));
  }
  for (int c = 0; c < 7; ++c) grid->setColumnStretch(c, 1);
  column->addLayout(grid);
}

LargeMonthGrid::LargeMonthGrid(MonthGridInput input, QWidget* parent) : ThemeAware(parent) {
  setObjectName(QStringLiteral("large_month_grid"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(weekdayHeader({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}, 11, 1.54));
  m_weeks = new QWidget;
  auto* grid = new QGridLayout(m_weeks);
  // The margin of 1 leaves room for the box's border and the spacing of 1 for the lines between
  // the days. paintEvent() draws both, and cells that filled these gaps would cover them.
  grid->setContentsMargins(1, 1, 1, 1);
  grid->setSpacing(1);
  const MonthGrid days = monthGridOf(input.month);
  // Sets the box's height below: five weeks make 5 × 108, plus 4 lines between them and 2 for the
  // border, 546 in all.
  m_weekCount = days.weeks;
  for (size_t i = 0; i < days.days.size(); ++i) {
    const QDate day = days.days[i];
    const auto found = input.events.find(day);
    const PickDay onDay = input.onDay;
    auto* cell = new LargeDayCell(day, day.month() == input.month.month(), day == input.today, day == input.selected,
                                  found == input.events.end() ? std::vector<TeamEvent>{} : found->second, kShownChips,
                                  [onDay, day] {
                                    if (onDay) onDay(day);
                                  });
    cell->setFixedHeight(kLargeWeekHeight);
    m_cells.push_back(cell);
    grid->addWidget(cell, int(i / 7), int(i % 7));
  }
  for (int c = 0; c < 7; ++c) grid->setColumnStretch(c, 1);
  // The box hugs its weeks: a taller pane leaves room under it, not in it.
  m_weeks->setFixedHeight(m_weekCount * kLargeWeekHeight + (m_weekCount - 1) + 2);
  column->addWidget(m_weeks);
  column->addStretch(1);
}

void LargeMonthGrid::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the middle of the 1-wide pen on pixel centres, so the straight edges
  // fill whole pixels instead of blurring over two.
  const QRectF box = QRectF(m_weeks->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(theme.scheme.outline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, 14, 14);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (size_t i = 0; i < m_cells.size(); ++i) {
    // The cells' geometry is relative to the box, while this painter works in the grid's
    // coordinates, where the weekday labels stand above the box.
    const QRect cell = m_cells[i]->geometry().translated(m_weeks->pos());
    // Each cell draws the line on its left and the one above it, except in the first column and
    // the first row, where the box's border already runs.
    if (i % 7 != 0) painter.fillRect(QRect(cell.left() - 1, cell.top(), 1, cell.height()), theme.scheme.outline);
    if (i / 7 != 0) painter.fillRect(QRect(cell.left(), cell.top() - 1, cell.width(), 1), theme.scheme.outline);
  }
}

DayEventRow::DayEventRow(const ScheduleRow& row, std::function<void(RsvpStatus)> onAnswer, OpenEvent onOpen,
                         bool compact, bool closed, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("day_event_row"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(compact ? 0 : 20, 0, compact ? 0 : 20, 0);
  layout->setSpacing(14);
  const auto [clock, meridiem] = splitTimeOfDay(row.event.startTime);
  auto* time = new QWidget;
  // A fixed width lines up the cards of all rows, whatever their times.
  time->setFixedWidth(44);
  auto* timeColumn = new QVBoxLayout(time);
  timeColumn->setContentsMargins(0, 14, 0, 0);
  timeColumn->setSpacing(0);
  const auto timeStyle = [](const AppTheme& theme) {
    return core::monoTextStyle(theme.pav, 12, {.color = theme.scheme.onSurfaceVariant});
  };
  timeColumn->addWidget(scheduleText(clock, nullptr, timeStyle));
  timeColumn->addWidget(scheduleText(meridiem, nullptr, timeStyle));
  timeColumn->addStretch(1);
  layout->addWidget(time, 0, Qt::AlignTop);

  auto* body = new QVBoxLayout;
  body->setSpacing(12);
  auto* content = new QWidget;
  auto* text = new QVBoxLayout(content);
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(3);
  text->addWidget(scheduleText(
      row.event.title, "day_event_title",
      [](const AppTheme& theme) { return theme.text.titleSmall.withSize(16).withColor(theme.scheme.onSurface); }, 4));
  m_meta = scheduleText(
      dayEventMeta(row), "day_event_meta",
      [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); }, 2);
  text->addWidget(m_meta);
  // Copied because `row` is a reference the caller may drop long before the card is pressed.
  const TeamEvent event = row.event;
  body->addWidget(new EventCardSurface(content, [onOpen, event] {
    if (onOpen) onOpen(event);
  }));
  // Whether the control is closed is settled here and setRow() doesn't change it, so an event that
  // starts while it is on show needs a new row.
  m_rsvp =
      new RsvpControl({.status = row.myStatus,
                       .onAnswer = std::move(onAnswer),
                       .variant = compact ? RsvpControlVariant::labelledTriple : RsvpControlVariant::pillAndCircles,
                       .height = compact ? 34.0 : 42.0,
                       .goingLabel = QStringLiteral("You're in"),
                       .closed = closed});
  body->addWidget(m_rsvp);
  layout->addLayout(body, 1);
}

// The caller must have checked that the event is the same one: the title, the time and the event
// handed to onOpen stay as they were built.
void DayEventRow::setRow(const ScheduleRow& row) {
  m_meta->setText(dayEventMeta(row));
  m_rsvp->setStatus(row.myStatus);
}

DayEventList::DayEventList(QDate day, const std::vector<ScheduleRow>& rows, AnswerEvent onAnswer, OpenEvent onOpen,
                           bool compact, core::DateTime now, QWidget* parent)
    : QWidget(parent), m_day(day) {
  setObjectName(QStringLiteral("day_event_list"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  // Left unset on an empty day, so the header falls back to its own default colour.
  std::optional<ui::ThemeColor> accent;
  if (!rows.empty()) accent = [](const AppTheme& theme) { return theme.pav.accent; };
  auto* header =
      new ui::PavSectionHeader(core::formatWeekdayMonthDayUpper(atMidnight(day)),
                               {.color = accent, .padding = QMargins(compact ? 0 : 20, 8, compact ? 0 : 20, 0)});
  if (rows.empty()) {
    auto* nothing = scheduleText(QStringLiteral("Nothing scheduled."), "nothing_scheduled", [](const AppTheme& theme) {
      return theme.text.bodyMedium.withSize(13).withColor(theme.pav.muted);
    });
    nothing->setContentsMargins(compact ? 0 : 20, 0, compact ? 0 : 20, 0);
    // A layout of its own gives the header and the text a gap of 14 instead of the column's 16.
    auto* top = new QVBoxLayout;
    top->setSpacing(kNothingScheduledGap);
    top->addWidget(header);
    top->addWidget(nothing);
    column->addLayout(top);
  } else {
    column->addWidget(header);
  }
  for (const ScheduleRow& row : rows) {
    const TeamEvent event = row.event;
    // m_events, m_closed and m_rows grow together, so one index means the same event in all three;
    // update() relies on that.
    m_events.push_back(event);
    // An event closes at the very moment it starts: one at 7:00 PM is open at 6:59 and closed at
    // 7:00.
    m_closed.push_back(now >= event.startTime);
    m_rows.push_back(new DayEventRow(
        row,
        [onAnswer, event](RsvpStatus status) {
          if (onAnswer) onAnswer(event, status);
        },
        onOpen, compact, m_closed.back()));
    column->addWidget(m_rows.back());
  }
  column->addStretch(1);
}

bool DayEventList::update(QDate day, const std::vector<ScheduleRow>& rows, core::DateTime now) {
  // The size is compared first, which keeps the indexing below within both lists.
  if (day != m_day || rows.size() != m_events.size()) return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Compared by position, so the same events in another order count as a change. So does an
    // event that has started since the list was built, as its row must be made anew to close.
    if (rows[i].event != m_events[i] || (now >= rows[i].event.startTime) != m_closed[i]) return false;
  }
  // A second pass, so that a mismatch in a later row can't leave the earlier ones already updated.
  for (size_t i = 0; i < rows.size(); ++i) m_rows[i]->setRow(rows[i]);
  return true;
}

MonthView::MonthView(MonthViewOptions options, QWidget* parent)
    : QWidget(parent),
      m_month(options.month),
      m_selectedDay(options.selectedDay),
      m_today(options.today),
      m_wide(options.wide),
      m_events(eventsByDay(rowsInMonth(options.rows, options.month))) {
  setObjectName(QStringLiteral("month_view"));
  const std::vector<ScheduleRow> monthRows = rowsInMonth(options.rows, options.month);
  // Taken from all the rows, not the month's: a selected day in an adjacent month still lists its
  // events, although the grid shows none on such days.
  const std::vector<ScheduleRow> dayRows = rowsOnDay(options.rows, options.selectedDay);
  // The grid gets a copy of m_events; the member stays behind for update() to compare with.
  MonthGridInput grid{options.month, options.selectedDay, options.today, m_events, options.onDay};
  auto* header = new MonthHeader(options.month, int(monthRows.size()), options.onMonth, options.wide);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (options.wide) {
    layout->setContentsMargins(kWideInset, 0, kWideInset, 0);
    layout->addWidget(header);
    m_large = new LargeMonthGrid(std::move(grid));
    m_day = new DayEventList(options.selectedDay, dayRows, options.onAnswer, options.onOpen, true, options.now);
    m_gridArea = ui::makeVerticalScrollArea(m_large);
    m_dayArea = ui::makeVerticalScrollArea(m_day);
    m_dayArea->setFixedWidth(kDayColumnWidth);
    auto* row = new QHBoxLayout;
    row->setSpacing(kDayColumnGap);
    row->addWidget(m_gridArea, 1);
    row->addWidget(m_dayArea);
    layout->addLayout(row, 1);
    // Makes a first arrangement from the width the widget has now; resizeEvent() corrects it once
    // the real one is known.
    arrangeWide();
    return;
  }
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 96);
  column->setSpacing(8);
  column->addWidget(header);
  m_compact = new CompactMonthGrid(std::move(grid));
  column->addWidget(m_compact);
  m_day = new DayEventList(options.selectedDay, dayRows, options.onAnswer, options.onOpen, false, options.now);
  column->addWidget(m_day);
  layout->addWidget(scrolled(list));
}

void MonthView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The narrow form never creates the two scroll areas, so it must not get into arrangeWide().
  if (m_wide) arrangeWide();
}

// The grid keeps the free width beside the day's 360-wide column while its
// cells stay readable; narrower, the day's list scrolls on under the grid.
void MonthView::arrangeWide() {
  // Seven cells of 84 need 588; with the insets of 64, the gap of 32 and the day's 360, the list
  // stands beside the grid from a width of 1044 and goes under it at 1043.
  const int gridWidth = width() - 2 * kWideInset - kDayColumnGap - kDayColumnWidth;
  const bool beside = gridWidth >= 7 * kReadableCellWidth;
  // m_dayBeside starts empty and equals neither value, so the first call goes through. After that,
  // resizing on the same side of the limit moves nothing.
  if (m_dayBeside == beside) return;
  m_dayBeside = beside;
  // The areas give up what they hold before it moves; a stacked column goes
  // once its views are out of it.
  std::unique_ptr<QWidget> held(m_gridArea->takeWidget());
  // The result can be dropped because m_day still points to the list. When the list is stacked the
  // area holds nothing and this does nothing. Without the take, a later setWidget() would delete
  // what the area held.
  m_dayArea->takeWidget();
  if (beside) {
    m_gridArea->setWidget(m_large);
    m_dayArea->setWidget(m_day);
  } else {
    auto* column = new QWidget;
    auto* stacked = new QVBoxLayout(column);
    stacked->setContentsMargins(0, 0, 0, 0);
    stacked->setSpacing(kDayColumnGap);
    stacked->addWidget(m_large);
    stacked->addWidget(m_day);
    m_gridArea->setWidget(column);
    // QScrollArea::setWidget() switches the background fill on, so it has to be switched off after
    // that call, here and for the views below.
    column->setAutoFillBackground(false);
  }
  // `held` is the grid itself unless a stacked column was in place. The grid is still in use, so
  // it is let go; a column is deleted on return, by which time both views have new parents.
  if (held.get() == m_large) held.release();
  for (QWidget* view : {static_cast<QWidget*>(m_large), static_cast<QWidget*>(m_day)}) {
    view->setAutoFillBackground(false);
    // Changing a widget's parent hides it, so each view has to be shown again.
    view->show();
  }
  // When stacked, the empty area would still claim its 360 beside the grid.
  m_dayArea->setVisible(beside);
}

bool MonthView::update(const MonthViewOptions& options) {
  // Equal events also mean an equal count, so the heading needs no refresh. The callbacks in
  // `options` are not taken over: the widgets keep those they were built with.
  if (options.month != m_month || options.selectedDay != m_selectedDay || options.today != m_today ||
      options.wide != m_wide || eventsByDay(rowsInMonth(options.rows, options.month)) != m_events)
    return false;
  // The list makes its own check, which also catches changes on a selected day outside the month,
  // where the comparison above doesn't look.
  return m_day->update(options.selectedDay, rowsOnDay(options.rows, options.selectedDay), options.now);
}

}  // namespace qv::schedule
