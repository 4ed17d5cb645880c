#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "features/schedule/views/event/create_event_form.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavChoicePill;
class PavFormSheet;
class PavPickerField;
class PavSwitchRow;
class PavTextField;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::schedule {

// "Notifies all 12 players", or "Everyone on the roster can reply" for none.
QString rsvpSwitchExplanation(int players);

// The page of "create-event": the type, a title (the opponent of a game),
// date and time, location, home or away and jerseys for games and
// scrimmages, notes, and the RSVP switch; "Create event" adds it to the
// season and the page closes once it is stored.
class CreateEventScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  CreateEventScreen(QString teamId, QString seasonId, QWidget* parent = nullptr);

  const CreateEventForm& form() const { return m_form; }
  core::ui::PavFormSheet* sheet() const { return m_sheet; }
  core::ui::PavTextField* titleField() const { return m_title; }
  core::ui::PavSwitchRow* rsvpSwitch() const { return m_askRow; }
  bool headsUpShown() const;
  void setType(EventType type);
  void setStart(core::DateTime start);
  void toggleHomeAway(HomeAway side);
  void toggleJersey(JerseyShade shade);
  void submit();

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  core::DateTime now() const;
  void pickDate();
  void pickTime();
  void refresh();
  void stateChanged(const platform::state::AsyncValue<platform::state::Empty>& state);
  void close();

  QString m_teamId;
  QString m_seasonId;
  CreateEventForm m_form;
  bool m_askingForRsvps = true;
  bool m_loading = false;
  bool m_startSet = false;
  std::vector<core::ui::PavChoicePill*> m_typePills;
  core::ui::PavTextField* m_title;
  core::ui::PavPickerField* m_date;
  core::ui::PavPickerField* m_time;
  core::ui::PavTextField* m_location;
  QWidget* m_sides;
  std::vector<core::ui::PavChoicePill*> m_sidePills;
  std::vector<core::ui::PavChoicePill*> m_jerseyPills;
  core::ui::PavTextField* m_notes;
  core::ui::PavSwitchRow* m_askRow;
  core::ui::ThemedText* m_headsUp;
  core::ui::PavFormSheet* m_sheet;
  platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>> m_controller;
};

// "/teams/:teamId/schedule/create", the season id as the opener's text.
platform::router::PageBuilder createEventPage();

}  // namespace qv::schedule
