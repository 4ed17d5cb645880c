#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "core/ui/base/pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/polls/views/polls_tab_data.h"

class QVBoxLayout;

namespace qv::core::ui {
class KeyedSlot;
class PavButton;
class PavPageHeader;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::polls {

class PollOptionRow;

// The wide tab's poll in full: header with "New poll", status line, each
// option under a divider in large type with "LEADING" and its voters' chips,
// who did not vote, and the action bar with the vote, the member's choice or
// why there is none. While one may vote the options are the tap targets; a
// multiple choice collects ticks for "Vote" in the bar. New data for the
// same poll changes the pane in place (rows keep focus and ease their look,
// the ticks stay); another poll starts from that poll's own choice.
class PollDetailPane : public QWidget {
 public:
  explicit PollDetailPane(PollsTabActions actions, QWidget* parent = nullptr);

  void setEntry(const PollWithResults& entry, const PollsTabData& data, bool editing);
  const std::vector<PollOptionRow*>& rows() const { return m_rows; }
  const QList<qint64>& pending() const { return m_pending; }
  bool interactive() const { return m_interactive; }

 private:
  void toggle(qint64 index);
  void placeOptions();
  void applyOptions();
  void applyBar();

  PollsTabActions m_actions;
  PollWithResults m_entry;
  PollsTabData m_data;
  bool m_editing = false;
  bool m_interactive = false;
  std::optional<QString> m_shownId;
  QList<qint64> m_pending;
  core::ui::PavPageHeader* m_header;
  core::ui::KeyedSlot* m_subtitle;
  core::ui::ThemedText* m_status;
  QVBoxLayout* m_options;
  std::vector<PollOptionRow*> m_rows;
  std::vector<core::ui::KeyedSlot*> m_chips;
  core::ui::KeyedSlot* m_nonVoters;
  core::ui::KeyedSlot* m_bar;
  core::ui::PavButton* m_vote = nullptr;
};

// A poll of the wide tab's side list: its question and status.
class PollListRow : public core::ui::ThemeAware<core::ui::Pressable> {
 public:
  PollListRow(const PollWithResults& entry, bool highlighted, const core::DateTime& now, std::function<void()> tap,
              QWidget* parent = nullptr);
  bool highlighted() const { return m_highlighted; }
  QString statusText() const { return m_status; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_highlighted;
  QString m_status;
};

// "OPEN · 3 VOTES", or "CLOSED" with the winner in capitals.
QString pollListStatus(const PollWithResults& entry, const core::DateTime& now);

// Every poll beside the pane, and the turnout line.
QWidget* pollSidePanel(const std::vector<PollWithResults>& entries, const QString& shownPollId,
                       const PollsTabData& data, const PollsTabActions& actions);

// The entry the wide tab shows: the chosen one, else the newest open, else
// the newest.
const PollWithResults& shownPollEntry(const std::vector<PollWithResults>& entries,
                                      const std::optional<QString>& selectedPollId, const core::DateTime& now);

}  // namespace qv::polls
