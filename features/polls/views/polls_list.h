#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

#include "features/polls/views/polls_tab_data.h"

class QScrollArea;
class QVBoxLayout;

namespace qv::core::ui {
class KeyedSlot;
}

namespace qv::polls {

class ClosedPollRow;
class PollCard;

// The narrow tab under the team's title bar: "Polls" with the open and
// closed counts, each open poll as a card under its closing label, then
// the closed ones as rows. New data keeps each poll's card or row (changed
// in place, with its focus and ticks) and the scroll position; only the
// labels between them are made again.
class PollsList : public QWidget {
 public:
  explicit PollsList(PollsTabActions actions, QWidget* parent = nullptr);

  void setEntries(const std::vector<PollWithResults>& entries, const PollsTabData& data,
                  const std::optional<QString>& editingPollId);
  QScrollArea* scrollArea() const { return m_scroll; }

 private:
  PollsTabActions m_actions;
  core::ui::KeyedSlot* m_titleBar;
  QVBoxLayout* m_page;
  QVBoxLayout* m_column;
  QScrollArea* m_scroll;
  std::map<QString, QPointer<PollCard>> m_cards;
  std::map<QString, QPointer<ClosedPollRow>> m_closed;
};

}  // namespace qv::polls
