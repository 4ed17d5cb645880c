#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/ui/base/pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/polls/models/poll.h"
#include "platform/state/consumer_widget.h"

namespace qv::polls {

// The bar colour of option j on the home page: green, blue, amber, red, again.
QColor openPollOptionColor(qsizetype index);

// The poll the home page shows: the newest whose stored status is open,
// whatever its deadline.
std::optional<Poll> homePagePoll(const std::vector<Poll>& polls);

// A read-only tally from the poll alone: "OPEN POLL", the total of every
// stored count with " VOTES", the question and a coloured bar per option.
class OpenPollCard : public QWidget {
 public:
  explicit OpenPollCard(const Poll& poll, QWidget* parent = nullptr);
  QString totalText() const { return m_total; }

 private:
  QString m_total;
};

// The polls card of a team's home page: its first open poll, or "No open
// poll right now."; a tap anywhere goes to the polls tab.
class PollsCard : public core::ui::ThemeAware<platform::state::ConsumerWidget> {
 public:
  explicit PollsCard(QString teamId, QWidget* parent = nullptr);

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString m_teamId;
  QWidget* m_view;
};

}  // namespace qv::polls
