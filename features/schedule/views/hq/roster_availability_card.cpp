/*
 * Draws the Team HQ card that shows the playing members as pills, with badges coloured by their
 * answers to the next event. The card hands NextEventAttendanceView a builder, which turns the
 * next event and the attendance rows into a header and a wrapping block of chips. Without a next
 * event the chips hide availability and the title shortens to the roster's. The chips measure and
 * paint themselves, so the numbers in sizeHint and paintEvent have to agree.
 */
#include "features/schedule/views/hq/roster_availability_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"
#include "features/schedule/views/hq/next_event_attendance_view.h"
#include "features/schedule/views/hq/next_up_card.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
using core::AppTheme;
using ui::Availability;

constexpr double kCircle = 26;
constexpr double kNameWidth = 96;

core::TextStyle headerStyle(const AppTheme& theme) {
  core::TextStyle style = core::eyebrowTextStyle(theme.pav, 11, {.color = theme.scheme.onSurfaceVariant});
  style.letterSpacing = 1.0;
  return style;
}

// Dimming changes the colour alone, so text measured with one flag has the same width with the
// other.
core::TextStyle nameStyle(const AppTheme& theme, bool dimmed) {
  return theme.text.bodySmall.withSize(12.5).withColor(dimmed ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface);
}

}  // namespace

QString rosterAvailabilityTitle(const std::optional<TeamEvent>& next) {
  if (!next) return QStringLiteral("ROSTER");
  return QStringLiteral("ROSTER · AVAILABILITY FOR ") + formatWeekdayNumericUpper(next->startTime);
}

QString rosterPlayersText(int rows) { return QStringLiteral("%1 PLAYERS").arg(rows); }

RosterAvailabilityChip::RosterAvailabilityChip(AttendanceRow row, bool showAvailability, QWidget* parent)
    : ThemeAware(parent), m_row(std::move(row)), m_showAvailability(showAvailability) {
  setObjectName(QStringLiteral("roster_availability_chip"));
  // The pill limits the name to two lines, so the full one is kept within reach here.
  setToolTip(m_row.name);
}

// False both for no reply and for a chip that hides availability; paintEvent tells the two apart,
// as just the first gets an outlined circle.
bool RosterAvailabilityChip::isFilled() const {
  return m_showAvailability && m_row.availability != Availability::noReply;
}

QColor RosterAvailabilityChip::badgeTextColor() const {
  if (m_showAvailability && m_row.availability == Availability::noReply)
    return core::themeOf(this).scheme.onSurfaceVariant;
  return Qt::white;
}

// The width is 4 before the circle, 26 for it, 8 up to the name, the name, and 12 after it: a name
// 60.2 wide gives 110.2, rounded up to 111 so the name is not squeezed. Names are measured within
// 96 and two lines, while the height stays 34 whatever the name.
QSize RosterAvailabilityChip::sizeHint() const {
  const double name =
      ui::measureText(nameStyle(core::themeOf(this), false), m_row.name, kNameWidth, {.maxLines = 2}).width();
  return {int(std::ceil(4 + kCircle + 8 + name + 12)), int(kCircle + 8)};
}

void RosterAvailabilityChip::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath pill;
  pill.addRoundedRect(area, area.height() / 2, area.height() / 2);
  painter.fillPath(pill, theme.scheme.surfaceContainerHigh);
  const QRectF circle(4, (height() - kCircle) / 2, kCircle, kCircle);
  const bool noReply = m_showAvailability && m_row.availability == Availability::noReply;
  if (isFilled()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.pav.attendanceColor(int(m_row.availability)));
    painter.drawEllipse(circle);
  } else if (noReply) {
    painter.setPen(QPen(theme.scheme.outline, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Half the 1.5 pen comes off each side, so the stroke's outer edge falls on the same 26 circle
    // a filled badge has.
    painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
  }
  ui::paintText(painter, circle, core::monoTextStyle(theme.pav, 11, {.color = badgeTextColor(), .weight = 700}),
                m_row.badge, {.alignment = Qt::AlignCenter});
  // The 20 is the 8 before the name plus the 12 after it: a chip 111 wide leaves 111 - 30 - 20 =
  // 61 for a name measured at 60.2.
  ui::paintText(painter, QRectF(circle.right() + 8, 0, width() - circle.right() - 20, height()),
                nameStyle(theme, noReply), m_row.name, {.maxLines = 2});
}

RosterAvailabilityCard::RosterAvailabilityCard(QString teamId, QString seasonId,
                                               std::vector<teams::TeamMember> playingMembers, QWidget* parent)
    : InkPressable(parent) {
  setObjectName(QStringLiteral("roster_availability_card"));
  setCursor(Qt::PointingHandCursor);
  setAction([this, teamId] { goToTeamTab(this, QStringLiteral("roster"), teamId); });
  m_attendance = new NextEventAttendanceView(
      teamId, std::move(seasonId), std::move(playingMembers),
      [](const std::optional<TeamEvent>& next, const std::vector<AttendanceRow>& rows) -> QWidget* {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        auto* header = new QHBoxLayout;
        header->setSpacing(8);
        // The stretch of 1 gives the title the spare width, which pushes the count to the right
        // edge.
        header->addWidget(scheduleText(rosterAvailabilityTitle(next), "roster_card_title", headerStyle), 1);
        header->addWidget(scheduleText(rosterPlayersText(int(rows.size())), "roster_card_count", headerStyle));
        column->addLayout(header);
        if (rows.empty()) {
          column->addWidget(scheduleText(
              QStringLiteral("No players on the roster yet."), "roster_card_empty",
              [](const AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.scheme.onSurfaceVariant); }));
          return content;
        }
        auto* chips = new QWidget;
        auto* wrap = new ui::WrapLayout(8, 8, chips);
        // The flag follows the event, not the rows: with nothing to answer, even a noReply row
        // gets no outline.
        for (const AttendanceRow& row : rows) wrap->addWidget(new RosterAvailabilityChip(row, next.has_value()));
        column->addWidget(chips);
        return content;
      });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 18, 22, 18);
  column->addWidget(m_attendance);
}

void RosterAvailabilityCard::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset keeps the border, which straddles the path, inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  painter.fillPath(shape, theme.scheme.surfaceContainerLow);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.drawPath(shape);
  paintStateLayer(painter, shape, theme.scheme.onSurface);
}

}  // namespace qv::schedule
