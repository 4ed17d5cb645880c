#pragma once

#include <QWidget>

#include "core/ui/layout/theme_aware.h"
#include "features/polls/views/poll_vote_form.h"

namespace qv::polls {

// The team's newest open poll in its chat: "NEW POLL", who asked, the
// question and the vote form, votable once from here (a member changes a
// vote in the polls tab); after a vote, what the member chose.
class PollChatCard : public core::ui::ThemeAware<QWidget> {
 public:
  PollChatCard(const PollWithResults& entry, VoteAction onVote, QWidget* parent = nullptr);
  PollVoteForm* form() const { return m_form; }
  // New results of the same poll, asked by the same member, voted in or
  // not as before: the form takes them in place and keeps its ticks.
  // False, changing nothing, otherwise.
  bool setEntry(const PollWithResults& entry);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PollWithResults m_entry;
  PollVoteForm* m_form;
};

}  // namespace qv::polls
