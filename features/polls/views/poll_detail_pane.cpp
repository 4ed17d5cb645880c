#include "features/polls/views/poll_detail_pane.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_page_header.h"
#include "core/ui/layout/pav_side_panel.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/polls/views/poll_card.h"
#include "features/polls/views/poll_deadline.h"
#include "features/polls/views/poll_option_row.h"
#include "features/polls/views/poll_text.h"
#include "features/polls/views/poll_vote_form.h"
#include "features/polls/views/poll_voter_chips.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;

QString paneStatus(const Poll& poll, const core::DateTime& now) {
  if (!poll.isOpen(now)) return QStringLiteral("CLOSED");
  if (!poll.closesAt) return QStringLiteral("OPEN");
  return QStringLiteral("OPEN · CLOSES ") + pollCloseTimeLabel(*poll.closesAt);
}

}  // namespace

const PollWithResults& shownPollEntry(const std::vector<PollWithResults>& entries,
                                      const std::optional<QString>& selectedPollId, const core::DateTime& now) {
  for (const PollWithResults& entry : entries) {
    if (selectedPollId && entry.poll.id == selectedPollId) return entry;
  }
  for (const PollWithResults& entry : entries) {
    if (entry.poll.isOpen(now)) return entry;
  }
  return entries.front();
}

QWidget* pollDetailPane(const PollWithResults& entry, const PollsTabData& data, bool editing,
                        const PollsTabActions& actions) {
  const Poll poll = entry.poll;
  const QString pollId = poll.id.value_or(QString());
  const bool open = poll.isOpen(data.now);
  const bool voted = !entry.chosen.empty();
  const bool interactive = open && (!voted || editing);
  const bool multiple = poll.allowMultiple;

  auto* pane = new QWidget;
  pane->setObjectName(QStringLiteral("poll_detail_pane"));
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  QWidget* subtitle = editing
                          ? pollText(QStringLiteral("Choose a new answer"), "subtitle",
                                     [](const core::AppTheme& theme) {
                                       return theme.text.bodySmall.withColor(theme.pav.accent).withWeight(QFont::Bold);
                                     })
                          : pollText(pollVotedLine(entry, data.playerCount()), "subtitle", pollMuted);
  auto* newPoll = new ui::PavButton(QStringLiteral("New poll"), actions.newPoll,
                                    {.key = QStringLiteral("new_poll"),
                                     .icon = QStringLiteral("add"),
                                     .tier = ui::PavPillTier::inverse,
                                     .height = 40});
  column->addWidget(new ui::PavPageHeader(poll.question, subtitle, {newPoll}));

  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(32, 0, 32, 20);
  bodyColumn->setSpacing(8);
  bodyColumn->addWidget(pollText(paneStatus(poll, data.now), "status", [open](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(open ? theme.pav.accent : theme.pav.muted);
  }));

  // The pane's ticks start from the member's choice each time a poll is shown.
  auto* form = new PollVoteForm({.poll = poll,
                                 .results = entry.results,
                                 .chosen = entry.chosen,
                                 .interactive = interactive,
                                 .showPercent = true,
                                 .pending = actions.pendingOf(entry)},
                                [actions, poll](QList<qint64> indexes) { actions.vote(poll, std::move(indexes)); });
  form->onPendingChanged([actions, pollId](const QList<qint64>& pending) { actions.keepPending(pollId, pending); });
  if (interactive) {
    bodyColumn->addWidget(form);
  } else {
    delete form;
    addResultRows(bodyColumn, entry, data, 18, open);
  }
  std::function<void()> remind;
  if (open && data.mayRemind()) remind = [actions, poll] { actions.remind(poll); };
  if (QWidget* nonVoters = nonVotersBlock(nonVoterNames(entry, data.players, data.names), remind))
    bodyColumn->addWidget(nonVoters);
  bodyColumn->addStretch(1);
  // The pane's ground shows through the scrolled body.
  column->addWidget(ui::makeVerticalScrollArea(body), 1);

  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("poll_action_bar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(32, 12, 32, 16);
  barRow->setSpacing(10);
  if (interactive && !multiple) {
    barRow->addWidget(pollText(QStringLiteral("Pick an option above."), "hint", pollMuted));
    if (editing) {
      barRow->addWidget(takeBackVoteButton(actions, poll));
      barRow->addWidget(new ui::PavTextButton(QStringLiteral("Cancel"), actions.cancelChange,
                                              {.key = QStringLiteral("cancel_change")}));
    }
  } else if (interactive && editing) {
    barRow->addWidget(takeBackVoteButton(actions, poll));
    barRow->addWidget(new ui::PavTextButton(QStringLiteral("Cancel"), actions.cancelChange,
                                            {.key = QStringLiteral("cancel_change")}));
  } else if (!interactive && voted) {
    barRow->addWidget(youVotedPill(entry.results, entry.chosen));
    if (open)
      barRow->addWidget(
          new ui::PavButton(QStringLiteral("Change vote"), [actions, pollId] { actions.changeVote(pollId); },
                            {.key = QStringLiteral("change_vote"), .tier = ui::PavPillTier::outlined, .height = 40}));
  } else if (!interactive && !open) {
    barRow->addWidget(pollText(QStringLiteral("This poll closed before you voted."), "not_voted", pollMuted));
  }
  barRow->addStretch(1);
  if (data.mayClose(poll))
    barRow->addWidget(new ui::PavTextButton(QStringLiteral("Close poll early"),
                                            [actions, poll] { actions.close(poll); },
                                            {.key = QStringLiteral("close_poll")}));
  column->addWidget(bar);
  return pane;
}

QString pollListStatus(const PollWithResults& entry, const core::DateTime& now) {
  if (entry.poll.isOpen(now)) return QStringLiteral("OPEN · %1 VOTES").arg(entry.results.voterCount);
  const std::optional<PollOptionResult> winner = pollWinner(entry.results);
  return winner ? QStringLiteral("CLOSED · ") + winner->text.toUpper() : QStringLiteral("CLOSED");
}

PollListRow::PollListRow(const PollWithResults& entry, bool highlighted, const core::DateTime& now,
                         std::function<void()> tap, QWidget* parent)
    : ThemeAware<ui::Pressable>(parent), m_highlighted(highlighted), m_status(pollListStatus(entry, now)) {
  setObjectName(QStringLiteral("poll_list_row_") + entry.poll.id.value_or(QString()));
  setAction(std::move(tap));
  setSelected(highlighted);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(entry.poll.question);
  const bool open = entry.poll.isOpen(now);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 10, 0, 10);
  column->setSpacing(4);
  column->addWidget(pollText(
      entry.poll.question, "question",
      [highlighted](const core::AppTheme& theme) {
        return theme.text.titleSmall.withColor(highlighted ? theme.scheme.onSurface : theme.scheme.onSurfaceVariant);
      },
      4));
  column->addWidget(pollText(
      m_status, "status",
      [open](const core::AppTheme& theme) {
        return theme.pav.monoLabel.withColor(open ? theme.pav.accent : theme.pav.faint);
      },
      2));
}

void PollListRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

QWidget* pollSidePanel(const std::vector<PollWithResults>& entries, const QString& shownPollId,
                       const PollsTabData& data, const PollsTabActions& actions) {
  std::vector<QWidget*> rows;
  for (const PollWithResults& entry : entries) {
    const QString pollId = entry.poll.id.value_or(QString());
    rows.push_back(
        new PollListRow(entry, pollId == shownPollId, data.now, [actions, pollId] { actions.select(pollId); }));
  }
  auto* all = new ui::PavTitledGroup(QStringLiteral("All polls · %1").arg(entries.size()), rows);
  auto* turnout = new ui::PavTitledGroup(
      QStringLiteral("Turnout"), {pollText(pollTurnoutLine(entries, data.playerCount()), "turnout", pollMuted, 0)});
  auto* panel = new ui::PavSidePanel({all, turnout});
  panel->setObjectName(QStringLiteral("poll_side_panel"));
  return panel;
}

}  // namespace qv::polls
