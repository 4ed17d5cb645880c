#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "features/polls/models/poll.h"
#include "features/polls/models/poll_results.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::polls {

class PollOptionRow;

// The options a vote is for, in the order they were picked.
using VoteAction = std::function<void(QList<qint64>)>;

// Adds i to a multiple-choice selection, or takes it out again.
void togglePending(QList<qint64>& pending, qint64 index);

// The voting block of a poll: one row per option and, for a poll allowing
// several picks while voting is possible, "Vote" (or "Update vote" after a
// vote) for the ticked options. A single-choice tap is a complete vote.
// The ticks live as long as the form. New data for the same poll changes
// the rows in place (setState), so they keep focus and ease their look.
class PollVoteForm : public QWidget {
 public:
  struct State {
    Poll poll;
    PollResults results;
    std::set<qint64> chosen;
    bool interactive = false;
    bool showPercent = false;
    // Ticks the screen kept for this poll; none: the member's choice.
    std::optional<QList<qint64>> pending;
  };
  PollVoteForm(State state, VoteAction onVote, QWidget* parent = nullptr);

  // New data for the form's poll; the ticks stay.
  void setState(State state);
  const QList<qint64>& pending() const { return m_pending; }
  // Told each tick, so a screen rebuilding the form keeps them.
  void onPendingChanged(std::function<void(const QList<qint64>&)> keep) { m_keepPending = std::move(keep); }
  std::vector<PollOptionRow*> rows() const { return m_rows; }
  // None unless the poll allows several picks and the form is interactive.
  core::ui::PavButton* voteButton() const { return m_vote; }

 private:
  // Brings the rows and the button to the state; rows are made only when
  // the options differ.
  void apply();
  void toggle(qint64 index);

  State m_state;
  VoteAction m_onVote;
  QList<qint64> m_pending;
  std::function<void(const QList<qint64>&)> m_keepPending;
  std::vector<PollOptionRow*> m_rows;
  core::ui::PavButton* m_vote = nullptr;
};

// "You voted " and the chosen options, as a full-strength pill without an action.
core::ui::PavButton* youVotedPill(const PollResults& results, const std::set<qint64>& chosen);

}  // namespace qv::polls
