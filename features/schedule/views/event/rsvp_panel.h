#pragma once

#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/views/common/answer_failures.h"
#include "features/teams/models/uid_map.h"
#include "platform/async/subscription.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class KeyedSlot;
class PavButton;
}  // namespace qv::core::ui

namespace qv::schedule {

class RsvpControl;

// The Details tab of an event: how far off it is, its notes, the tally and
// who answered what, the member's own answers, and for managers of a
// future event "Remind N unanswered". It reads the event's answers in the
// season it was given, not the running one.
class RsvpPanel : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  RsvpPanel(QString teamId, QString seasonId, TeamEvent event, QWidget* parent = nullptr);

  RsvpControl* rsvpControl() const { return m_rsvp; }
  core::ui::PavButton* remindButton() const { return m_remind; }  // null when not offered
  const teams::UidMap<Rsvp>& rsvps() const { return m_rsvps; }

  void answer(RsvpStatus status);
  void remind();

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;
  // Crossing 840 wide changes the answer buttons' look.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildSoon();
  void reminderChanged(const platform::state::AsyncValue<std::optional<int>>& state);
  void placeColumn();

  QString m_teamId;
  QString m_seasonId;
  TeamEvent m_event;
  teams::UidMap<Rsvp> m_rsvps;
  platform::async::Subscription m_rsvpStream;
  QWidget* m_column = nullptr;
  core::ui::KeyedSlot* m_head = nullptr;
  core::ui::KeyedSlot* m_rsvpSlot = nullptr;
  core::ui::KeyedSlot* m_remindSlot = nullptr;
  RsvpControl* m_rsvp = nullptr;
  bool m_wide = false;
  core::ui::PavButton* m_remind = nullptr;
  bool m_asked = false;     // a reminder from this panel is on its way
  bool m_reminded = false;  // sent: Remind shows "Reminded" and rests
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<int>>> m_reminder;
  AnswerFailures m_answers;
};

}  // namespace qv::schedule
