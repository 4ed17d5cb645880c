/*
 * Paints and lays out the tappable card around an event, and turns roster or attendance rows into
 * the dots shown with a tally. Both dot functions sort their own copy of the rows and then map
 * them one to one. The tally key flattens the counts and those dots into a text that can be
 * compared to tell whether the view has changed.
 */
#include "features/schedule/views/common/event_card_surface.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"

namespace qv::schedule {

namespace {

constexpr double kRadius = 16;

// A missing number gives an empty text, so a dot without a jersey number differs from one numbered
// 0.
QString numberOf(const std::optional<int>& number) { return number ? QString::number(*number) : QString(); }

}  // namespace

EventCardSurface::EventCardSurface(QWidget* content, std::function<void()> tap, QWidget* parent)
    : InkPressable(parent) {
  setObjectName(QStringLiteral("event_card_surface"));
  setAction(std::move(tap));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 16, 14, 16);
  row->setSpacing(12);
  // Stretch 1 gives the content the spare width; the chevron has stretch 0 and keeps its own.
  row->addWidget(content, 1);
  row->addWidget(new core::ui::ThemedIcon(QStringLiteral("chevron_right"), 20,
                                          [](const core::AppTheme& theme) { return theme.pav.muted; }),
                 0, Qt::AlignVCenter);
}

void EventCardSurface::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset centres the 1 px border on pixel centres: without it the outer half of
  // the stroke would fall outside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  painter.fillPath(shape, theme.scheme.surfaceContainerLow);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.drawPath(shape);
  // Drawn after the fill and border, so that the press and hover tint lies over both.
  paintStateLayer(painter, shape, theme.scheme.onSurface);
}

std::vector<core::ui::AvailabilityDot> availabilityDotsOf(std::vector<RosterRow> rows) {
  // The sort must be stable: rows of equal availability keep the order in which they came in.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RosterRow& a, const RosterRow& b) { return compareByAvailability(a, b); });
  std::vector<core::ui::AvailabilityDot> dots;
  for (const RosterRow& row : rows) {
    // Both a row without an entry and an entry without a number end up as nullopt.
    const std::optional<int> number = row.entry ? row.entry->jerseyNumber : std::nullopt;
    dots.push_back({numberOf(number), row.availability, row.member.displayName.value_or(QString())});
  }
  return dots;
}

QString tallyViewKey(const RsvpTally& tally, const std::vector<core::ui::AvailabilityDot>& dots) {
  QStringList key{
      QStringLiteral("%1/%2/%3/%4").arg(tally.inCount).arg(tally.maybeCount).arg(tally.outCount).arg(tally.total())};
  for (const core::ui::AvailabilityDot& dot : dots)
    key << dot.number + QLatin1Char(':') + QString::number(int(dot.availability)) + QLatin1Char(':') + dot.tooltip;
  // The separator is a control character that a typed name hardly contains, which keeps
  // neighbouring dots apart in the key.
  return key.join(QChar(0x1f));
}

std::vector<core::ui::AvailabilityDot> availabilityDotsOf(std::vector<AttendanceRow> rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const AttendanceRow& a, const AttendanceRow& b) { return compareByAvailability(a, b); });
  std::vector<core::ui::AvailabilityDot> dots;
  for (const AttendanceRow& row : rows) dots.push_back({numberOf(row.jerseyNumber), row.availability, row.name});
  return dots;
}

}  // namespace qv::schedule
