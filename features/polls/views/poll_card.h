#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/ui/base/pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/polls/views/polls_tab_data.h"

namespace qv::core::ui {
class KeyedSlot;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::polls {

class PollVoteForm;

// An open poll in the narrow tab: the question, who asked and how many
// voted (or "Choose a new answer" while the vote changes), "Remind" for a
// manager, the vote form, the member's vote with "Change", and "Close
// poll early" for a manager or the poll's creator. New data for the poll
// changes the card in place: its rows ease to their new look and keep
// focus, and the ticks being put together stay.
class PollCard : public core::ui::ThemeAware<QWidget> {
 public:
  PollCard(const PollWithResults& entry, const PollsTabData& data, bool editing, PollsTabActions actions,
           QWidget* parent = nullptr);
  void setEntry(const PollWithResults& entry, const PollsTabData& data, bool editing);
  PollVoteForm* form() const { return m_form; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PollWithResults m_entry;
  PollsTabActions m_actions;
  core::ui::ThemedText* m_question;
  core::ui::KeyedSlot* m_subtitle;
  PollVoteForm* m_form;
  core::ui::KeyedSlot* m_voted;
  core::ui::KeyedSlot* m_closing;
};

// A closed poll in the narrow tab: its question and result line; a tap
// opens its sheet.
class ClosedPollRow : public core::ui::ThemeAware<core::ui::Pressable> {
 public:
  ClosedPollRow(const PollWithResults& entry, std::function<void()> open, QWidget* parent = nullptr);
  void setEntry(const PollWithResults& entry);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::ThemedText* m_question;
  core::ui::ThemedText* m_result;
};

// What a closed poll's sheet holds: the result with the voters of each
// option, who did not vote, and the member's own vote.
QWidget* closedPollSheetContent(const PollWithResults& entry, const PollsTabData& data);

// The option rows with each option's voters, as the closed sheet and the
// wide pane show them.
void addResultRows(QLayout* column, const PollWithResults& entry, const PollsTabData& data, double textSize,
                   bool showLeading);

// "No vote · 3" over the names, with "Remind" when given; none without
// non-voters.
QWidget* nonVotersBlock(const QStringList& names, std::function<void()> remind);
// "Take back vote" while a vote is being changed: the member's vote goes.
QWidget* takeBackVoteButton(const PollsTabActions& actions, const Poll& poll);

}  // namespace qv::polls
