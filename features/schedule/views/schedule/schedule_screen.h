#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <optional>
#include <set>
#include <vector>

#include "core/time/date_time.h"
#include "core/ui/controls/pav_button.h"
#include "features/chat/models/message.h"
#include "features/schedule/state/roster_rows.h"
#include "features/schedule/state/schedule_rows.h"
#include "features/schedule/views/common/answer_failures.h"
#include "features/schedule/views/schedule/month_views.h"
#include "features/schedule/views/schedule/next_event_attendance_panel.h"
#include "features/schedule/views/schedule/schedule_list_pane.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
template <class A, class B>
class AsyncValuePairView;
}  // namespace qv::core::ui

namespace qv::schedule {

// What the schedule screen shows, gathered from its providers each render.
struct ScheduleScreenData {
  std::optional<QString> uid;
  bool staff = false;
  bool manager = false;
  std::optional<QString> teamName;
  platform::state::AsyncValue<std::vector<ScheduleRow>> upcoming =
      platform::state::AsyncValue<std::vector<ScheduleRow>>::loading();
  platform::state::AsyncValue<std::vector<ScheduleRow>> past =
      platform::state::AsyncValue<std::vector<ScheduleRow>>::loading();
  std::vector<RosterRow> nextRosterRows;
  std::vector<chat::Message> pinned;
  bool reminding = false;
  core::DateTime now;

  // Known and not empty, the upcoming rows, else the past ones.
  bool hasEvents() const;
};

// The team's "schedule" tab: the running season's events as an agenda or a
// month (narrow, under the team's title bar), or as a table beside the next
// event's panel from 840 wide; the past events, the user's answers, and for
// staff the entries to add an event and import games.
class ScheduleScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit ScheduleScreen(QString teamId, QWidget* parent = nullptr);

  bool isWide() const { return m_wide; }
  bool monthView() const { return m_monthView; }
  bool showPast() const { return m_showPast; }
  const ScheduleScreenData& data() const { return m_data; }
  core::ui::PavAddButton* addButton() const { return m_add; }

  void setShowPast(bool showPast);
  void setMonthView(bool monthView);
  void answer(const TeamEvent& event, RsvpStatus status);
  void open(const TeamEvent& event);
  void remind();

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* contentFor(const QString& seasonId);
  void fill();
  void refillSoon();
  QWidget* titleBar();
  QWidget* body(const std::vector<ScheduleRow>& upcoming, const std::vector<ScheduleRow>& past);
  QWidget* narrowBody(const std::vector<ScheduleRow>& upcoming, const std::vector<ScheduleRow>& past);
  QWidget* wideBody(const std::vector<ScheduleRow>& upcoming, const std::vector<ScheduleRow>& past);
  // New rows into the body shown, when it takes them in place.
  bool update(QWidget* content, const std::vector<ScheduleRow>& upcoming, const std::vector<ScheduleRow>& past);
  MonthViewOptions monthOptions(const std::vector<ScheduleRow>& upcoming);
  ScheduleListPaneOptions paneOptions(const std::vector<ScheduleRow>& upcoming, const std::vector<ScheduleRow>& past);
  std::optional<NextEventAttendancePanelOptions> panelOptions(const std::vector<ScheduleRow>& upcoming);
  void newEvent();
  void importGames();
  void markShown(const std::vector<ScheduleRow>& upcoming);
  void reminderChanged(const platform::state::AsyncValue<std::optional<int>>& state);
  // The next event's unanswered, the user left out: whom Remind reaches.
  int othersUnanswered(const RsvpTally& tally, const std::vector<RosterRow>& rows) const;
  void buildScope();
  void placeAddButton();

  QString m_teamId;
  bool m_wide = false;
  bool m_monthView = false;
  bool m_showPast = false;
  QDate m_displayedMonth;
  QDate m_selectedDay;
  ScheduleListPaneState m_pane;
  ScheduleScreenData m_data;
  std::optional<QString> m_seasonId;
  std::optional<QString> m_markedUid;
  std::optional<QString> m_seenFirstId;
  // The event a reminder is on its way for, and those reminded from here.
  std::optional<QString> m_remindingEventId;
  std::set<QString> m_remindedEventIds;
  QWidget* m_scope = nullptr;
  QPointer<QWidget> m_titleSlot;
  QPointer<core::ui::AsyncValuePairView<std::vector<ScheduleRow>, std::vector<ScheduleRow>>> m_body;
  QPointer<core::ui::PavAddButton> m_add;
  bool m_refillQueued = false;
  QString m_shownView;  // "list", "month" or "past"
  AnswerFailures m_answers;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<int>>> m_reminder;
};

// The "schedule" tab's page.
platform::router::PageBuilder schedulePage();

}  // namespace qv::schedule
