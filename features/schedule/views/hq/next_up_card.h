#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "core/ui/base/ink_pressable.h"
#include "core/ui/display/availability.h"
#include "core/ui/layout/theme_aware.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/attendance_rows.h"
#include "features/teams/models/team_member.h"

namespace qv::core::ui {
class KeyedSlot;
class PavButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::schedule {

class NextEventAttendanceView;

// An event of a season, as the Team HQ cards open it.
struct SeasonEvent {
  QString seasonId;
  TeamEvent event;
};

// The user's own state on the NEXT UP card: "Sign in to RSVP" signed out,
// else "You're going", "You're a maybe", "You can't go" or "You haven't
// responded".
QString myRsvpStateText(core::ui::Availability availability, bool signedIn);
// The user's row's availability, noReply without one or signed out.
core::ui::Availability myAvailability(const std::vector<AttendanceRow>& rows, const std::optional<QString>& uid);
// "Review RSVPs" when everyone answered, else "Review · 3 unanswered".
QString reviewLabel(const std::vector<AttendanceRow>& rows);

// The pill of the user's state: filled in the answer's colour (white text),
// or a faint outline and dimmed text for no reply and signed out.
class MyRsvpStatePill : public core::ui::ThemeAware<QWidget> {
 public:
  MyRsvpStatePill(core::ui::Availability availability, bool signedIn, QWidget* parent = nullptr);

  void setState(core::ui::Availability availability, bool signedIn);

  QString text() const { return m_text; }
  bool isFilled() const { return m_filled; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::Availability m_availability;
  QString m_text;
  bool m_filled;
};

// "NEXT UP", "Nothing scheduled" and a word on what will show.
class NextUpEmpty : public QWidget {
 public:
  explicit NextUpEmpty(QWidget* parent = nullptr);
};

// The next event on the card: when, how many of the total confirmed, who
// answered what, the user's state and the review button.
// "Review RSVPs" opens the event.
class NextUpContent : public QWidget {
 public:
  NextUpContent(QString teamId, QString seasonId, TeamEvent event, int total, std::vector<AttendanceRow> rows,
                std::optional<QString> uid, core::DateTime now, QWidget* parent = nullptr);

  // The same event's new answers in place: the figure, the dots, the
  // user's state and the review button's label (the button kept, with its
  // focus and hover).
  void setRows(const std::vector<AttendanceRow>& rows);

  MyRsvpStatePill* statePill() const { return m_pill; }

 private:
  std::optional<QString> m_uid;
  core::ui::ThemedText* m_confirmed;
  core::ui::KeyedSlot* m_dots;
  MyRsvpStatePill* m_pill;
  core::ui::PavButton* m_review;
};

// The dark card (in both themes) around the next-up content; a tap opens
// the event shown, or the team's schedule tab when there is none.
class NextUpCardFrame : public core::ui::InkPressable {
 public:
  NextUpCardFrame(QString teamId, QWidget* content, std::optional<SeasonEvent> shown = std::nullopt,
                  QWidget* parent = nullptr);

  QWidget* content() const { return m_content; }

  static QColor background(bool darkTheme);
  static QColor cream();
  static QColor emerald();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* m_content;
};

// Team HQ's NEXT UP card over the team's playing members.
class NextUpCard : public QWidget {
 public:
  NextUpCard(QString teamId, QString seasonId, std::vector<teams::TeamMember> playingMembers,
             QWidget* parent = nullptr);

  NextEventAttendanceView* attendance() const { return m_attendance; }

 private:
  NextEventAttendanceView* m_attendance;
};

// Goes to the team's tab named `tab` in place of the current location.
void goToTeamTab(const QWidget* from, const QString& tab, const QString& teamId);
// Opens the event's detail over the current page; an event without an id
// opens the team's schedule tab.
void openSeasonEvent(const QWidget* from, const QString& teamId, const SeasonEvent& shown);

}  // namespace qv::schedule
