/*
 * Paints the rows of two schedule lists straight onto the list's painter, without a widget per
 * row. Column widths come from the theme and the row width, cells from those widths, and the
 * answer pills from the last cell. Painting, hit testing, keyboard answers and tooltips in the
 * table all go through this same chain, so what is tapped is what was drawn. Each delegate holds
 * the current time it was given, which decides dimming in the compact list and whether a table row
 * still takes answers. The rows' records are read from the model at the moment of use and not kept
 * here.
 */
#include "features/schedule/views/schedule/schedule_row_delegates.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/formatting/date_format.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pill_colors.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/lists/record_list_model.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
using core::AppTheme;
using core::TextStyle;

constexpr int kCompactRowHeight = 72;
constexpr int kTableRowHeight = 86;
// Handed to the base delegate as its padding and also taken off by hand in the hit tests, which
// start from the view's full row rectangle. The two must agree, or taps land beside the painted
// answers.
constexpr int kSidePadding = 20;
constexpr double kDateBlockWidth = 40;
// Also the diameter of the icon circles. Half of it, 17, is the padding at both ends of the filled
// pill.
constexpr double kRsvpHeight = 34;
constexpr double kRsvpGap = 8;
constexpr double kButtonPadding = 16;
constexpr double kPillIcon = 18;
constexpr double kClosedOpacity = 0.35;

// Carries no colour, so the painted title and the tooltip's measuring share one size; painting
// adds the colour.
TextStyle titleStyle(const AppTheme& theme) { return theme.text.titleSmall.withSize(15.5); }

// A played league game leads with its result.
QString compactMetaLine(const TeamEvent& event) {
  // The result and the location are left out when empty, so no separator stands beside a gap. The
  // time is added without a test.
  QStringList parts;
  if (const QString result = gameResultText(event); !result.isEmpty()) parts << result;
  parts << core::formatTimeOfDay(event.startTime);
  if (event.location && !event.location->isEmpty()) parts << *event.location;
  parts << eventSideTags(event);
  return parts.join(QStringLiteral(" · "));
}

// Used both for measuring in partWidth and for painting, so a pill's width fits its text. The
// weight matters to both, since bolder text is wider.
TextStyle rsvpTextStyle(const AppTheme& theme, bool onPill) {
  return theme.text.labelLarge.withWeight(onPill ? 700 : 600)
      .withSize(13)
      .withColor(onPill ? QColor(Qt::white) : ui::pillColors(ui::PavPillTier::outlined, theme).foreground);
}

// With a text 20 wide, a filled pill takes 17 + 18 + 6 + 20 + 17 = 78 and a button 16 + 20 + 16 =
// 52. An icon circle is always 34. The padding, icon size and gap of 6 for the pill are repeated
// in paintRsvpPart and must change together.
double partWidth(const AppTheme& theme, const RsvpPart& part) {
  switch (part.look) {
    case RsvpPartLook::iconCircle: return kRsvpHeight;
    case RsvpPartLook::filledPill:
      return kRsvpHeight / 2 + kPillIcon + 6 + ui::measureText(rsvpTextStyle(theme, true), part.text).width() +
             kRsvpHeight / 2;
    case RsvpPartLook::primaryButton:
    case RsvpPartLook::outlinedButton:
      return 2 * kButtonPadding + ui::measureText(rsvpTextStyle(theme, false), part.text).width();
  }
  return 0;
}

// `pillFill`: the fill of a filled pill.
void paintRsvpPart(QPainter& painter, const AppTheme& theme, const PaintedRsvpPart& painted, const QColor& pillFill) {
  const QRectF& rect = painted.rect;
  const RsvpPart& part = painted.part;
  QPainterPath shape;
  // A radius of half the height gives round ends, and a full circle for a part as wide as it is
  // high.
  shape.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
  if (part.look == RsvpPartLook::filledPill) {
    painter.fillPath(shape, pillFill);
    const TextStyle style = rsvpTextStyle(theme, true);
    // Repeats partWidth's sum from the left: half the height, then icon, gap and text. The text
    // box also runs over the padding at the right end, which leaves slack against rounding.
    const double left = rect.left() + rect.height() / 2;
    core::paintIcon(painter, QRectF(left, rect.center().y() - kPillIcon / 2, kPillIcon, kPillIcon), part.icon,
                    Qt::white, kPillIcon);
    ui::paintText(painter, QRectF(left + kPillIcon + 6, rect.top(), rect.right() - left - kPillIcon - 6, rect.height()),
                  style, part.text);
    return;
  }
  const ui::PillColors colors = ui::pillColors(ui::PavPillTier::outlined, theme);
  if (colors.border) {
    // The pen and brush stay set on the painter afterwards; the row's own save and restore undo
    // them.
    painter.setPen(QPen(colors.border->color, colors.border->width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
  }
  if (part.look == RsvpPartLook::iconCircle) {
    core::paintIcon(painter, rect, part.icon, colors.foreground, 20);
    return;
  }
  ui::paintText(painter, rect, rsvpTextStyle(theme, false), part.text, {.alignment = Qt::AlignCenter});
}

}  // namespace

ScheduleRowModel* newScheduleRowModel() {
  // An event without an id is keyed by its title, so two such events with the same title share a
  // key.
  return new ScheduleRowModel([](const ScheduleRow& row) { return row.event.id.value_or(row.event.title); },
                              [](const ScheduleRow& row) { return ui::ListRow{.title = row.event.title}; });
}

CompactEventRowDelegate::CompactEventRowDelegate(bool dimFarRows, core::DateTime now, QObject* parent)
    : PavListDelegate({.bottomRule = true, .sidePadding = kSidePadding}, parent),
      m_dimFarRows(dimFarRows),
      m_now(now) {}

bool CompactEventRowDelegate::isDimmed(const ScheduleRow& row) const {
  return m_dimFarRows && isDimmedInAgenda(row.event.startTime, m_now);
}

int CompactEventRowDelegate::rowHeight(const AppTheme&, const QModelIndex& index, int) const {
  // The last row is 72 + 96 = 168 high. Which row is last depends on the model's current count, so
  // adding or removing rows at the end changes heights.
  const bool last = index.row() == index.model()->rowCount() - 1;
  return kCompactRowHeight + (last ? kSpaceBelowLast : 0);
}

void CompactEventRowDelegate::paintRow(QPainter& painter, const Row& row) const {
  const AppTheme& theme = row.theme;
  const ScheduleRow& shown = ui::recordAt<ScheduleRow>(row.index);
  const TeamEvent& event = shown.event;
  painter.save();
  // Holds for everything painted up to the restore at the end, so the whole row dims evenly.
  if (isDimmed(shown)) painter.setOpacity(kDimmedOpacity);
  // Fixed at the plain row height rather than the rectangle's own, or the last row's content would
  // be centred in its extra space too.
  const QRectF area(row.rect.left(), row.rect.top(), row.rect.width(), kCompactRowHeight);

  // The date block.
  const TextStyle weekday = core::eyebrowTextStyle(theme.pav, 10, {.color = theme.pav.muted});
  const TextStyle day = theme.text.titleLarge.withSize(22).withColor(theme.scheme.onSurface);
  // The day's box is as high as its font size, not its line height, which keeps the two lines
  // close. A weekday line of 12 makes a block of 36, starting 18 below the row's top.
  const double blockHeight = weekday.lineHeight() + 2 + 22;
  const double blockTop = area.center().y() - blockHeight / 2;
  ui::paintText(painter, QRectF(area.left(), blockTop, kDateBlockWidth, weekday.lineHeight()), weekday,
                schedule::formatWeekdayUpper(event.startTime));
  ui::paintText(painter, QRectF(area.left(), blockTop + weekday.lineHeight() + 2, kDateBlockWidth, 22), day,
                QString::number(event.startTime.localDate().day()));

  // The chevron and the tally figure at the right.
  const QRectF chevron(area.right() - 20, area.center().y() - 10, 20, 20);
  core::paintIcon(painter, chevron, QStringLiteral("chevron_right"), theme.pav.muted, 20);
  const RsvpTally& tally = shown.tally;
  const TextStyle figure =
      core::monoTextStyle(theme.pav, 11, {.color = tally.noReplyCount == 0 ? theme.pav.muted : theme.pav.accent});
  const QString figureText = QStringLiteral("%1/%2").arg(tally.inCount).arg(tally.total());
  // The right side is laid out from the edge inwards: chevron, then the figure at its measured
  // width. The title gets what remains, so a longer figure such as "10/12" narrows it.
  const double figureWidth = ui::measureText(figure, figureText).width();
  const QRectF figureRect(chevron.left() - 4 - figureWidth, area.top(), figureWidth, area.height());
  ui::paintText(painter, figureRect, figure, figureText);

  // The title over the time, location and tags.
  const double left = area.left() + kDateBlockWidth + 16;
  const double width = figureRect.left() - 12 - left;
  const TextStyle title = titleStyle(theme).withColor(theme.scheme.onSurface);
  const TextStyle meta = theme.text.bodySmall.withColor(theme.pav.muted);
  const QString metaText = compactMetaLine(event);
  // Measured with the same two-line limit as painted, so the pair is centred by what really shows.
  // Heights of 20 and 16 make a block of 38, starting 17 below the row's top.
  const double titleHeight = ui::measureText(title, event.title, width, {.maxLines = 2}).height();
  const double metaHeight = ui::measureText(meta, metaText, width, {.maxLines = 2}).height();
  const double top = area.center().y() - (titleHeight + 2 + metaHeight) / 2;
  ui::paintText(painter, QRectF(left, top, width, titleHeight), title, event.title, {.maxLines = 2});
  ui::paintText(painter, QRectF(left, top + titleHeight + 2, width, metaHeight), meta, metaText, {.maxLines = 2});
  painter.restore();
}

// Lays the parts out from the cell's right edge. Widths of 78, 34 and 34 with two gaps of 8 total
// 162, so in a cell ending at 600 they start at 438, 524 and 566. The cell's left edge is not
// consulted: parts wider than the cell reach out beyond it.
std::vector<PaintedRsvpPart> tableRsvpLayout(const AppTheme& theme, std::optional<RsvpStatus> status,
                                             const QRectF& cell) {
  const std::vector<RsvpPart> parts = rsvpParts(status, RsvpControlVariant::pillAndCircles, QStringLiteral("In"));
  double total = kRsvpGap * double(parts.size() - 1);
  std::vector<double> widths;
  for (const RsvpPart& part : parts) {
    widths.push_back(partWidth(theme, part));
    total += widths.back();
  }
  std::vector<PaintedRsvpPart> laid;
  double x = cell.right() - total;
  const double top = cell.center().y() - kRsvpHeight / 2;
  for (size_t i = 0; i < parts.size(); ++i) {
    laid.push_back({parts[i], QRectF(x, top, widths[i], kRsvpHeight)});
    x += widths[i] + kRsvpGap;
  }
  return laid;
}

// Depends on nothing but the theme and the width, never on a row's record, so rows of the same
// width line up whatever their answers are.
std::array<double, 5> upcomingTableColumns(const AppTheme& theme, double width) {
  double answers = 0;
  // Tries no answer and the three answers and keeps the widest, so the column stays put when
  // somebody changes an answer.
  for (std::optional<RsvpStatus> status : {std::optional<RsvpStatus>(), std::optional(RsvpStatus::going),
                                           std::optional(RsvpStatus::maybe), std::optional(RsvpStatus::notGoing)}) {
    // In a cell of no width at 0 the parts lie wholly to the left of it, so the first part's left
    // edge, negated, is their total width: -162 gives 162.
    const std::vector<PaintedRsvpPart> laid = tableRsvpLayout(theme, status, QRectF(0, 0, 0, kRsvpHeight));
    if (!laid.empty()) answers = std::max(answers, -laid.front().rect.left());
  }
  auto share = [width](double fraction, double least, double most) {
    // The lower bound is applied last and wins over the upper one. For the date, with a least of
    // 88, a row of 800 gives 128, one of 1200 gives 192 cut to 150, and one of 400 gives 64 raised
    // to 88.
    return std::max(least, std::min(width * fraction, most));
  };
  // A column is never narrower than its header's label.
  const TextStyle header = core::eyebrowTextStyle(theme.pav, 10);
  const auto labelled = [&](const char* label, double least) {
    // Measured without eliding at a practically unlimited width, to get the label's natural size;
    // rounding up and the extra 2 keep it from being cut by a fraction.
    return std::max(least,
                    std::ceil(ui::measureText(header, QString::fromLatin1(label), 1e9, {.elide = false}).width()) + 2);
  };
  std::array<double, 5> columns{share(0.16, labelled("DATE", 88), 150), 0, share(0.15, labelled("LOCATION", 72), 150),
                                share(0.12, labelled("AVAILABILITY", 64), 110), answers};
  // Reads the columns afresh at each call, so it sees a column just set to 0. The event's own
  // column is left out, and the four gaps are counted even beside a column that is gone, as
  // tableCells steps over them too.
  auto rest = [&] { return width - columns[0] - columns[2] - columns[3] - columns[4] - 4 * kUpcomingTableGap; };
  // Location, then availability, make way for the title.
  for (size_t givingWay : {size_t(2), size_t(3)}) {
    // With answers 162 wide and labels that fit, a row of 600 has 96, 90 and 72 for date, location
    // and availability, leaving 140. Location goes, the rest becomes 230, and availability stays.
    if (rest() >= kUpcomingTitleMinWidth) break;
    columns[givingWay] = 0;
  }
  // In a very narrow row the other columns can exceed the width; the title then gets 0 rather than
  // a negative width.
  columns[1] = std::max(0.0, rest());
  return columns;
}

namespace {

// The five cells of a table row within its rectangle.
std::vector<QRectF> tableCells(const AppTheme& theme, const QRectF& row) {
  // Columns of no width still get a cell, so the places 0 to 4 keep their meaning for the callers.
  // The 15 taken off above and below leave cells 56 high in a row of 86.
  std::vector<QRectF> cells;
  double x = row.left();
  for (double width : upcomingTableColumns(theme, row.width())) {
    cells.emplace_back(x, row.top() + 15, width, row.height() - 30);
    x += width + kUpcomingTableGap;
  }
  return cells;
}

// Shared by painting and by the tooltip's test for cut text; with different options the tooltip
// would judge another layout than the one shown.
const ui::TextLayoutOptions kTitleLayout{.maxLines = 2};
const ui::TextLayoutOptions kLocationLayout{.alignment = Qt::AlignLeft | Qt::AlignVCenter, .maxLines = 2};

TextStyle locationStyle(const AppTheme& theme) {
  return theme.text.bodyMedium.withSize(13).withColor(theme.scheme.onSurfaceVariant);
}

// Whether the cell shows less than the whole text.
bool cutShort(const TextStyle& style, const QString& text, double width, const ui::TextLayoutOptions& options) {
  // Lays the text out again without line limit or eliding and compares heights; the half unit
  // absorbs rounding. A cell without width counts as cut, so callers must rule out a hidden column
  // themselves.
  ui::TextLayoutOptions whole = options;
  whole.maxLines = 0;
  whole.elide = false;
  return width <= 0 || ui::measureText(style, text, width, whole).height() >
                           ui::measureText(style, text, width, options).height() + 0.5;
}

}  // namespace

UpcomingTableRowDelegate::UpcomingTableRowDelegate(core::DateTime now, QObject* parent)
    : PavListDelegate({.bottomRule = true, .sidePadding = kSidePadding}, parent), m_now(now) {}

int UpcomingTableRowDelegate::rowHeight(const AppTheme&, const QModelIndex&, int) const { return kTableRowHeight; }

std::vector<PaintedRsvpPart> UpcomingTableRowDelegate::laidOutAnswers(const AppTheme& theme, const QModelIndex& index,
                                                                      const QRectF& inner) const {
  const ScheduleRow& shown = ui::recordAt<ScheduleRow>(index);
  std::vector<PaintedRsvpPart> parts = tableRsvpLayout(theme, shown.myStatus, tableCells(theme, inner)[4]);
  // Keyboard places are counted from the left, so the order must follow position and not the order
  // in which the parts were made.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const PaintedRsvpPart& a, const PaintedRsvpPart& b) { return a.rect.left() < b.rect.left(); });
  return parts;
}

std::optional<RsvpPart> UpcomingTableRowDelegate::answerAt(const AppTheme& theme, const QModelIndex& index,
                                                           const QRect& rowRect, const QPointF& position) const {
  // An event counts as started from its very start time on. The time is the delegate's own, so it
  // is only as current as the last setNow.
  if (m_now >= ui::recordAt<ScheduleRow>(index).event.startTime) return std::nullopt;
  const QRectF inner = QRectF(rowRect).adjusted(kSidePadding, 0, -kSidePadding, 0);
  for (const PaintedRsvpPart& part : laidOutAnswers(theme, index, inner)) {
    // The gaps between the answers, and the space above and below them, belong to no answer.
    if (part.rect.contains(position)) return part.part;
  }
  return std::nullopt;
}

// The index in this list is the place that setKeyAnswer takes, as painting draws its ring from the
// same sorted layout.
std::vector<RsvpPart> UpcomingTableRowDelegate::answersOf(const AppTheme& theme, const QModelIndex& index,
                                                          const QRect& rowRect) const {
  if (m_now >= ui::recordAt<ScheduleRow>(index).event.startTime) return {};
  std::vector<RsvpPart> answers;
  const QRectF inner = QRectF(rowRect).adjusted(kSidePadding, 0, -kSidePadding, 0);
  for (const PaintedRsvpPart& part : laidOutAnswers(theme, index, inner)) answers.push_back(part.part);
  return answers;
}

QString UpcomingTableRowDelegate::cutTextAt(const AppTheme& theme, const QModelIndex& index, const QRect& rowRect,
                                            const QPointF& position) const {
  const TeamEvent& event = ui::recordAt<ScheduleRow>(index).event;
  const QRectF inner = QRectF(rowRect).adjusted(kSidePadding, 0, -kSidePadding, 0);
  const std::vector<QRectF> cells = tableCells(theme, inner);
  // Compares the horizontal position alone, so the full height of the row counts as its cell. The
  // caller has to pass a position inside the row.
  auto within = [&position](const QRectF& cell) { return position.x() >= cell.left() && position.x() <= cell.right(); };
  if (within(cells[1]) && cutShort(titleStyle(theme), event.title, cells[1].width(), kTitleLayout)) return event.title;
  const QString location = event.location.value_or(QString());
  // The width is tested first because cutShort calls a cell of no width cut, and a location column
  // that made way would otherwise offer a tooltip at its edge.
  if (!location.isEmpty() && cells[2].width() > 0 && within(cells[2]) &&
      cutShort(locationStyle(theme), location, cells[2].width(), kLocationLayout))
    return location;
  return {};
}

void UpcomingTableRowDelegate::paintRow(QPainter& painter, const Row& row) const {
  const AppTheme& theme = row.theme;
  const ScheduleRow& shown = ui::recordAt<ScheduleRow>(row.index);
  const TeamEvent& event = shown.event;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (isFaded(row.index.row(), row.index.model()->rowCount())) painter.setOpacity(kFadedOpacity);
  const std::vector<QRectF> cells = tableCells(theme, row.rect);

  // Date: the time over the day.
  const TextStyle time = core::eyebrowTextStyle(
      theme.pav, 10, {.color = row.index.row() == 0 ? theme.pav.accent : theme.pav.muted, .spacingFactor = 0.1});
  const TextStyle date = theme.text.titleMedium.withSize(17).withColor(theme.scheme.onSurface);
  const QRectF& dateCell = cells[0];
  ui::paintText(painter, QRectF(dateCell.left(), dateCell.top(), dateCell.width(), time.lineHeight()), time,
                core::formatTimeOfDay(event.startTime).toUpper());
  ui::paintText(painter,
                QRectF(dateCell.left(), dateCell.top() + time.lineHeight() + 2, dateCell.width(),
                       dateCell.height() - time.lineHeight() - 2),
                date, core::formatWeekdayMonthDay(event.startTime),
                {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2});

  // Event: the title over the type line.
  const QRectF& eventCell = cells[1];
  const TextStyle title = titleStyle(theme).withColor(theme.scheme.onSurface);
  // The type line follows the title's real height: 3 below one line or below two, without a
  // reserved blank line.
  const double titleHeight = ui::measureText(title, event.title, eventCell.width(), kTitleLayout).height();
  ui::paintText(painter, QRectF(eventCell.left(), eventCell.top(), eventCell.width(), titleHeight), title, event.title,
                kTitleLayout);
  const TextStyle typeLine =
      core::eyebrowTextStyle(theme.pav, 10, {.color = eventTypeColor(theme, event.type), .spacingFactor = 0.12});
  ui::paintText(painter,
                QRectF(eventCell.left(), eventCell.top() + titleHeight + 3, eventCell.width(), typeLine.lineHeight()),
                typeLine, eventTypeLine(event));

  // Location.
  const bool located = event.location && !event.location->isEmpty();
  if (cells[2].width() > 0)
    ui::paintText(painter, cells[2], locationStyle(theme), located ? *event.location : QStringLiteral("-"),
                  kLocationLayout);

  // Availability: the bar, then "in/total".
  const RsvpTally& tally = shown.tally;
  if (cells[3].width() > 0) {
    const ui::AvailabilityShares shares =
        ui::availabilityShares(tally.inCount, tally.maybeCount, tally.outCount, tally.total());
    const QRectF& barCell = cells[3];
    const TextStyle figure = core::monoTextStyle(theme.pav, 11, {.color = theme.pav.muted});
    const QString figureText = QStringLiteral("%1/%2").arg(tally.inCount).arg(tally.total());
    const double figureWidth = ui::measureText(figure, figureText).width();
    // The bar takes what the figure and a gap of 8 leave, and never less than nothing.
    const QRectF bar(barCell.left(), barCell.center().y() - 2.5, std::max(0.0, barCell.width() - figureWidth - 8), 5);
    QPainterPath track;
    track.addRoundedRect(bar, 2.5, 2.5);
    painter.fillPath(track, ui::withOpacity(theme.scheme.onSurface, 0.1));
    // The clip rounds the outer ends of the coloured segments to the track's shape. It needs its
    // own save and restore, or it would hide the figure and the answers painted next.
    painter.save();
    painter.setClipPath(track);
    double x = bar.left();
    const std::pair<int, QColor> segments[] = {{shares.in, theme.pav.attendanceIn},
                                               {shares.maybe, theme.pav.attendanceMaybe},
                                               {shares.out, theme.pav.attendanceOut}};
    for (const auto& [share, colour] : segments) {
      // Shares are thousandths of the bar: 600 of a bar 50 wide paints 30. The segments follow one
      // another, and what they leave uncovered shows the track.
      const double width = bar.width() * share / 1000.0;
      painter.fillRect(QRectF(x, bar.top(), width, bar.height()), colour);
      x += width;
    }
    painter.restore();
    ui::paintText(painter, QRectF(barCell.right() - figureWidth, barCell.top(), figureWidth, barCell.height()), figure,
                  figureText);
  }

  // Your RSVP.
  if (m_now >= event.startTime) painter.setOpacity(painter.opacity() * kClosedOpacity);
  const std::vector<PaintedRsvpPart> answers = laidOutAnswers(theme, row.index, row.rect);
  for (const PaintedRsvpPart& part : answers) {
    const QColor answerColour = theme.pav.attendanceColor(int(answerAvailability(part.part.answer)));
    // The fill hook gets the answer's usual colour and may return another, which lets the table
    // ease a pill between colours. Circles and buttons ignore the fill.
    paintRsvpPart(painter, theme, part, m_pillFill ? m_pillFill(shown, answerColour) : answerColour);
  }
  // The place may be left over from a layout with more answers, so one past the end draws no ring.
  if (m_keyAnswer && m_keyAnswer->first == row.index.row() && m_keyAnswer->second < int(answers.size())) {
    // Three beyond the answer on all sides makes a ring 40 high, which still fits in the gap of 8
    // to the next answer.
    const QRectF ring = answers[size_t(m_keyAnswer->second)].rect.adjusted(-3, -3, 3, 3);
    painter.setPen(QPen(theme.pav.accent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
  }
  painter.restore();
}

}  // namespace qv::schedule
