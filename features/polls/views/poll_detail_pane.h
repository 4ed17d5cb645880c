#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "core/ui/base/pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/polls/views/polls_tab_data.h"

namespace qv::polls {

// The wide tab's poll in full: header with "New poll", status line, the
// options with their voters, who did not vote, and the action bar.
QWidget* pollDetailPane(const PollWithResults& entry, const PollsTabData& data, bool editing,
                        const PollsTabActions& actions);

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
