#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/chat/models/message.h"
#include "features/polls/models/poll_results.h"
#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/rsvp_tally.h"

namespace qv::core::ui {
class KeyedSlot;
class PavIconButton;
}  // namespace qv::core::ui

namespace qv::chat {

// The newest pinned message above a thread: pin, text, sender, and "Unpin"
// when an unpin action is given.
class PinnedMessageRow : public QWidget {
  Q_OBJECT

 public:
  PinnedMessageRow(const Message& message, std::function<void()> onUnpin, QWidget* parent = nullptr);
  core::ui::PavIconButton* unpinButton() const { return m_unpin; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::PavIconButton* m_unpin = nullptr;
};

// The event title and "1 open poll", each when present, joined by " · ".
QString comingUpSummary(const std::optional<schedule::TeamEvent>& event, bool hasPoll);

struct ComingUpInputs {
  bool expanded = true;
  std::function<void()> onToggle;
  bool isNew = false;
  QString summary;
  std::optional<schedule::TeamEvent> event;
  schedule::RsvpTally tally;
  std::optional<schedule::RsvpStatus> myStatus;
  std::optional<QString> creatorName;
  std::function<void(schedule::RsvpStatus)> onAnswer;
  std::optional<polls::PollWithResults> poll;
  std::function<void(QList<qint64>)> onVote;
};

// The "COMING UP" card over a narrow team chat: expanded, the event and
// poll cards; collapsed, the summary (and "NEW") to tap open.
class ComingUpStrip : public QWidget {
  Q_OBJECT

 public:
  explicit ComingUpStrip(ComingUpInputs inputs, QWidget* parent = nullptr);
  // A render's inputs in place while the strip stays expanded, or stays
  // collapsed over the same summary: the same event's card takes the new
  // tally and answer, the same poll's card its results (the ticks stay),
  // and a card whose event or poll came, went or changed is made anew.
  // False, changing nothing, otherwise.
  bool update(ComingUpInputs inputs);
  core::ui::PavIconButton* toggleButton() const { return m_toggle; }
  bool showsNew() const { return m_new; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setCards();

  ComingUpInputs m_inputs;
  core::ui::PavIconButton* m_toggle = nullptr;
  bool m_new = false;
  core::ui::KeyedSlot* m_eventSlot = nullptr;  // expanded only
  core::ui::KeyedSlot* m_pollSlot = nullptr;
  int m_eventVersion = 0;
  int m_pollVersion = 0;
};

// The wide team chat's side panel: "Pinned" (the newest 3), "Next up" and
// "Open poll", each when there is something to show.
class ChatSidePanel : public QWidget {
  Q_OBJECT

 public:
  ChatSidePanel(const std::vector<Message>& pinned, const std::optional<schedule::TeamEvent>& nextEvent,
                schedule::RsvpTally tally, const std::optional<polls::PollWithResults>& openPoll,
                std::function<void(const Message&)> onUnpin, QWidget* parent = nullptr);
  int shownPinned() const { return m_shownPinned; }

 private:
  int m_shownPinned = 0;
};

}  // namespace qv::chat
