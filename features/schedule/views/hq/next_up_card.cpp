/*
 * Builds the next-up card and keeps it current. NextUpCard owns a NextEventAttendanceView whose
 * builder puts a NextUpCardFrame round either NextUpEmpty or a NextUpContentHost, and the host
 * makes the NextUpContent for the signed-in user. New answers to the same event travel through the
 * updater to the host's and then the content's setRows(), which change the existing widgets;
 * another event gets a new frame. Taps on the frame and on the review button go through
 * openSeasonEvent() to the page's router.
 */
#include "features/schedule/views/hq/next_up_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/keyed_slot.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/schedule/views/common/event_card_surface.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/hq/next_event_attendance_view.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"
#include "platform/state/consumer_widget.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
using core::AppTheme;
using ui::Availability;

constexpr double kRadius = 20;

ui::ThemeTextStyle creamStyle(double size, int weight, double opacity = 1) {
  // The style is worked out from the theme it is called with, so size, weight and opacity are
  // captured by value. The colour is the same cream in both themes, because the card's background
  // is dark in both.
  return [size, weight, opacity](const AppTheme& theme) {
    return theme.text.bodyMedium.withSize(size).withWeight(weight).withColor(
        ui::withOpacity(NextUpCardFrame::cream(), opacity));
  };
}

// Reads the signed-in uid and the clock where the content is placed.
class NextUpContentHost : public platform::state::ConsumerWidget {
 public:
  NextUpContentHost(QString teamId, QString seasonId, TeamEvent event, int total, std::vector<AttendanceRow> rows)
      : m_teamId(std::move(teamId)),
        m_seasonId(std::move(seasonId)),
        m_event(std::move(event)),
        m_total(total),
        m_rows(std::move(rows)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
  }

  const TeamEvent& event() const { return m_event; }
  void setRows(std::vector<AttendanceRow> rows) {
    // Rows can come before the first render(): they are kept here and used when the content is
    // made.
    m_rows = std::move(rows);
    if (m_content) m_content->setRows(m_rows);
  }

 protected:
  void render() override {
    const std::optional<QString> uid = watch(accounts::currentUidProvider);
    // The same user keeps the content, and with it the button's focus. The check on m_content
    // matters on the first run: signed out, uid and m_uid are both empty and equal, yet there is
    // nothing to keep.
    if (m_content && uid == m_uid) return;
    m_uid = uid;
    core::ui::discardWidget(m_content);
    // The clock is read, not watched, so the day label is worked out when the content is made and
    // stays until it is made again.
    m_content = new NextUpContent(m_teamId, m_seasonId, m_event, m_total, m_rows, uid,
                                  accounts::nowOn(*read(accounts::clockProvider)));
    layout()->addWidget(m_content);
  }

 private:
  QString m_teamId;
  QString m_seasonId;
  TeamEvent m_event;
  int m_total;
  std::vector<AttendanceRow> m_rows;
  std::optional<QString> m_uid;
  NextUpContent* m_content = nullptr;
};

// A maybe does not count as confirmed.
int confirmedCount(const std::vector<AttendanceRow>& rows) {
  return int(std::count_if(rows.begin(), rows.end(),
                           [](const AttendanceRow& row) { return row.availability == Availability::inYes; }));
}

// What the dot row shows, as the key of its slot.
QString dotsKey(const std::vector<ui::AvailabilityDot>& dots) {
  // Number, availability and tooltip of each dot, in order, make up the key, so a change in any of
  // them gives a new key and a new dot row.
  QStringList parts;
  for (const ui::AvailabilityDot& dot : dots)
    parts << dot.number + QLatin1Char('|') + QString::number(int(dot.availability)) + QLatin1Char('|') + dot.tooltip;
  return parts.join(QLatin1Char('\n'));
}

void setDots(ui::KeyedSlot& slot, const std::vector<AttendanceRow>& rows) {
  std::vector<ui::AvailabilityDot> dots = availabilityDotsOf(rows);
  // The key is taken before the lambda moves the dots out. The lambda borrows a local, so the slot
  // must call it, if at all, once and before set() returns.
  const QString key = dotsKey(dots);
  slot.set(key, [&dots] { return new ui::AvailabilityDotRow(std::move(dots)); });
}

}  // namespace

QString myRsvpStateText(Availability availability, bool signedIn) {
  // Checked first, as without a user the availability says nothing.
  if (!signedIn) return QStringLiteral("Sign in to RSVP");
  switch (availability) {
    case Availability::inYes: return QStringLiteral("You're going");
    case Availability::maybe: return QStringLiteral("You're a maybe");
    case Availability::out: return QStringLiteral("You can't go");
    case Availability::noReply: return QStringLiteral("You haven't responded");
  }
  return {};
}

// A signed-in user who is not among the rows, such as one who is not a playing member, counts as
// not having replied, just like no user at all.
Availability myAvailability(const std::vector<AttendanceRow>& rows, const std::optional<QString>& uid) {
  if (!uid) return Availability::noReply;
  const auto mine = std::find_if(rows.begin(), rows.end(), [&](const AttendanceRow& row) { return row.uid == *uid; });
  return mine == rows.end() ? Availability::noReply : mine->availability;
}

QString reviewLabel(const std::vector<AttendanceRow>& rows) {
  // Counts the rows without a reply, so an answer from someone who has no row changes nothing.
  // Three rows with one answered give "Review · 2 unanswered".
  const auto unanswered = std::count_if(
      rows.begin(), rows.end(), [](const AttendanceRow& row) { return row.availability == Availability::noReply; });
  return unanswered == 0 ? QStringLiteral("Review RSVPs") : QStringLiteral("Review · %1 unanswered").arg(unanswered);
}

MyRsvpStatePill::MyRsvpStatePill(Availability availability, bool signedIn, QWidget* parent) : ThemeAware(parent) {
  setObjectName(QStringLiteral("my_rsvp_state_pill"));
  setState(availability, signedIn);
}

void MyRsvpStatePill::setState(Availability availability, bool signedIn) {
  m_availability = availability;
  m_text = myRsvpStateText(availability, signedIn);
  // Filled means an answer was given, whichever it is. Signed out the pill stays an outline even
  // if an availability is passed in.
  m_filled = signedIn && availability != Availability::noReply;
  // The new text may need another width, so the layout is told; update() is still needed for a
  // change that leaves the size as it was.
  updateGeometry();
  update();
}

namespace {
// Used for both measuring and painting, so the width asked for is that of the text as drawn.
core::TextStyle pillStyle(const AppTheme& theme, bool filled) {
  return theme.text.labelLarge.withSize(12.5).withWeight(600).withColor(
      filled ? QColor(Qt::white) : ui::withOpacity(NextUpCardFrame::cream(), 0.6));
}
}  // namespace

QSize MyRsvpStatePill::sizeHint() const {
  const double width = ui::measureText(pillStyle(core::themeOf(this), m_filled), m_text).width();
  // Rounded up so that no part of the last letter is lost, plus 14 on either side of the centred
  // text: a text 83.2 wide asks for 84 + 28 = 112.
  return {int(std::ceil(width)) + 28, 32};
}

void MyRsvpStatePill::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side, so the 1 wide outline lies inside the widget instead of being
  // cut at its edge. At height 32 the area is 31 high and the ends are half circles of radius
  // 15.5.
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(area, area.height() / 2, area.height() / 2);
  if (m_filled) {
    // The colour is picked by the enum's number, so the order of Availability and that of the
    // theme's attendance colours must agree.
    painter.fillPath(shape, theme.pav.attendanceColor(int(m_availability)));
  } else {
    painter.setPen(QPen(ui::withOpacity(NextUpCardFrame::cream(), 0.25), 1));
    painter.drawPath(shape);
  }
  ui::paintText(painter, area, pillStyle(theme, m_filled), m_text, {.alignment = Qt::AlignCenter});
}

NextUpEmpty::NextUpEmpty(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("next_up_empty"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(scheduleText(QStringLiteral("NEXT UP"), "next_up_label", [](const AppTheme& theme) {
    core::TextStyle style = core::eyebrowTextStyle(theme.pav, 11, {.color = NextUpCardFrame::emerald()});
    style.letterSpacing = 1.4;
    return style;
  }));
  column->addSpacing(12);
  column->addWidget(scheduleText(QStringLiteral("Nothing scheduled"), "next_up_nothing", creamStyle(20, 600)));
  column->addSpacing(6);
  column->addWidget(scheduleText(QStringLiteral("Practices, games, and scrimmages will show up here."), nullptr,
                                 creamStyle(13.5, 400, 0.6), 0));
}

// Day, title, time, place and total are set here for good. The parts that depend on the answers
// are kept in m_confirmed, m_dots, m_pill and m_review, which setRows() changes later; a new part
// that shows answers has to be added there too.
NextUpContent::NextUpContent(QString teamId, QString seasonId, TeamEvent event, int total,
                             std::vector<AttendanceRow> rows, std::optional<QString> uid, core::DateTime now,
                             QWidget* parent)
    : QWidget(parent), m_uid(uid) {
  setObjectName(QStringLiteral("next_up_content"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setSpacing(16);
  auto* left = new QVBoxLayout;
  left->setSpacing(6);
  left->addWidget(scheduleText(QStringLiteral("NEXT UP · ") + core::upcomingDayLabel(event.startTime, now),
                               "next_up_eyebrow", [](const AppTheme& theme) {
                                 return core::eyebrowTextStyle(theme.pav, 11, {.color = NextUpCardFrame::emerald()});
                               }));
  left->addWidget(scheduleText(event.title, "next_up_title", creamStyle(24, 700)));
  QString when =
      core::formatWeekdayMonthDay(event.startTime) + QStringLiteral(" · ") + core::formatTimeOfDay(event.startTime);
  // A missing and an empty location are treated alike, so no loose spaces trail the time.
  if (event.location && !event.location->isEmpty()) when += QStringLiteral("   ") + *event.location;
  left->addWidget(scheduleText(when, "next_up_when", creamStyle(13.5, 400, 0.75), 2));
  // The stretch gives the spare width to the texts, so the figure keeps to its own width at the
  // right edge.
  top->addLayout(left, 1);
  auto* figure = new QVBoxLayout;
  figure->setSpacing(2);
  m_confirmed = scheduleText(QString::number(confirmedCount(rows)), "next_up_confirmed", creamStyle(30, 700));
  auto* over = scheduleText(QStringLiteral("/%1").arg(total), "next_up_total", creamStyle(18, 500, 0.5));
  auto* countRow = new QHBoxLayout;
  countRow->setSpacing(2);
  // Both are aligned to the bottom, as the count is set at 30 and the total at 18 and they would
  // otherwise be centred on each other.
  countRow->addWidget(m_confirmed, 0, Qt::AlignBottom);
  countRow->addWidget(over, 0, Qt::AlignBottom);
  figure->addLayout(countRow);
  figure->addWidget(scheduleText(QStringLiteral("CONFIRMED"), nullptr, [](const AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10, {.color = ui::withOpacity(NextUpCardFrame::cream(), 0.6)});
  }));
  top->addLayout(figure);
  column->addLayout(top);
  column->addSpacing(16);
  // The slot keeps its place in the column while the dot row inside it is exchanged.
  m_dots = new ui::KeyedSlot;
  setDots(*m_dots, rows);
  column->addWidget(m_dots);
  column->addSpacing(16);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(12);
  m_pill = new MyRsvpStatePill(myAvailability(rows, uid), uid.has_value());
  bottom->addWidget(m_pill);
  bottom->addStretch(1);
  m_review = new ui::PavButton(
      reviewLabel(rows),
      [this, teamId, shown = SeasonEvent{std::move(seasonId), event}] { openSeasonEvent(this, teamId, shown); },
      {.key = QStringLiteral("review_rsvps"), .tier = ui::PavPillTier::outlined, .height = 36});
  bottom->addWidget(m_review);
  column->addLayout(bottom);
}

// Changes the widgets in place and replaces none but the dot row, so the review button keeps its
// focus. It goes by the uid given at construction: another user needs new content, which the host
// makes.
void NextUpContent::setRows(const std::vector<AttendanceRow>& rows) {
  m_confirmed->setText(QString::number(confirmedCount(rows)));
  setDots(*m_dots, rows);
  m_pill->setState(myAvailability(rows, m_uid), m_uid.has_value());
  m_review->setLabel(reviewLabel(rows));
}

NextUpCardFrame::NextUpCardFrame(QString teamId, QWidget* content, std::optional<SeasonEvent> shown, QWidget* parent)
    : InkPressable(parent), m_content(content) {
  setObjectName(QStringLiteral("next_up_card"));
  setCursor(Qt::PointingHandCursor);
  // The event is held by value, so the frame opens the one it was built for. A frame without an
  // event leads to the schedule tab.
  setAction([this, teamId, shown = std::move(shown)] {
    if (shown) {
      openSeasonEvent(this, teamId, *shown);
    } else {
      goToTeamTab(this, QStringLiteral("schedule"), teamId);
    }
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 20, 22, 20);
  // The layout makes the content a child of the frame, which then deletes it.
  column->addWidget(content);
}

// QColor ignores the top byte of a plain RGB number, so these colours are opaque.
QColor NextUpCardFrame::background(bool darkTheme) { return darkTheme ? QColor(0x1C2A24) : QColor(0x14201B); }
QColor NextUpCardFrame::cream() { return QColor(0xF5F1E6); }
QColor NextUpCardFrame::emerald() { return QColor(0x10B981); }

void NextUpCardFrame::paintEvent(QPaintEvent*) {
  const AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  painter.fillPath(shape, background(theme.isDark()));
  // Painted after the background, which would otherwise cover it, and given the same rounded
  // shape.
  paintStateLayer(painter, shape, cream());
}

NextUpCard::NextUpCard(QString teamId, QString seasonId, std::vector<teams::TeamMember> playingMembers, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("next_up"));
  // Counted before playingMembers is moved away below.
  const int total = int(playingMembers.size());
  m_attendance = new NextEventAttendanceView(
      teamId, seasonId, std::move(playingMembers),
      [teamId, seasonId, total](const std::optional<TeamEvent>& event,
                                const std::vector<AttendanceRow>& rows) -> QWidget* {
        if (!event) return new NextUpCardFrame(teamId, new NextUpEmpty);
        return new NextUpCardFrame(teamId, new NextUpContentHost(teamId, seasonId, *event, total, rows),
                                   SeasonEvent{seasonId, *event});
      });
  // The same event's new answers reach the card in place, so the card and
  // its review button keep their hover and focus.
  m_attendance->setUpdater(
      [](QWidget* content, const std::optional<TeamEvent>& event, const std::vector<AttendanceRow>& rows) {
        auto* frame = dynamic_cast<NextUpCardFrame*>(content);
        auto* host = frame ? dynamic_cast<NextUpContentHost*>(frame->content()) : nullptr;
        // In place works only for the event the host was built with, as its title, time and place
        // are not rewritten. The cast gives no host for the empty card, so a first event also gets
        // new content, as does the change to no event.
        if (!host || !event || host->event() != *event) return false;
        host->setRows(rows);
        return true;
      });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_attendance);
}

// Where no router is found around the widget, nothing happens.
void goToTeamTab(const QWidget* from, const QString& tab, const QString& teamId) {
  if (platform::router::Router* router = teams::pageRouter(from))
    router->goNamed(tab, {{QStringLiteral("teamId"), teamId}});
}

void openSeasonEvent(const QWidget* from, const QString& teamId, const SeasonEvent& shown) {
  // The event's route needs an id, so an event without one leads to the schedule tab.
  if (!shown.event.id) {
    goToTeamTab(from, QStringLiteral("schedule"), teamId);
    return;
  }
  if (platform::router::Router* router = teams::pageRouter(from)) {
    // Pushed and not gone to, so a pop returns to the page with the card. The season is the one
    // the event was shown in, passed along with it.
    router->pushNamed(QStringLiteral("event-detail"), {{QStringLiteral("teamId"), teamId},
                                                       {QStringLiteral("seasonId"), shown.seasonId},
                                                       {QStringLiteral("eventId"), *shown.event.id}});
  }
}

}  // namespace qv::schedule
