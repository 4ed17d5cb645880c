#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "features/schedule/models/team_event.h"
#include "features/schedule/state/rsvp_tally.h"
#include "features/schedule/views/common/rsvp_control.h"

namespace qv::core::ui {
class KeyedSlot;
}

namespace qv::schedule {

struct EventChatCardOptions {
  TeamEvent event;
  RsvpTally tally;
  std::optional<RsvpStatus> status;
  std::function<void(RsvpStatus)> onAnswer;
  std::optional<QString> addedBy;
};

// A new event as the team chat shows it: "NEW GAME · HOME" (and who added
// it), the title and date line, the tally and the member's answers,
// between two faint rules.
class EventChatCard : public QWidget {
 public:
  explicit EventChatCard(EventChatCardOptions options, QWidget* parent = nullptr);

  // The same event's new tally and the user's answer, in place (the
  // answer buttons keep focus and hover).
  void setAnswers(const RsvpTally& tally, std::optional<RsvpStatus> status);
  RsvpControl* rsvpControl() const { return m_rsvp; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::KeyedSlot* m_tally;
  RsvpControl* m_rsvp;
};

}  // namespace qv::schedule
