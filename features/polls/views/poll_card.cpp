#include "features/polls/views/poll_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/polls/views/poll_option_row.h"
#include "features/polls/views/poll_text.h"
#include "features/polls/views/poll_vote_form.h"
#include "features/polls/views/poll_voter_chips.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;

constexpr double kCardRadius = 16;

}  // namespace

PollCard::PollCard(const PollWithResults& entry, const PollsTabData& data, bool editing, const PollsTabActions& actions,
                   QWidget* parent)
    : ThemeAware<QWidget>(parent) {
  setObjectName(QStringLiteral("poll_card_") + entry.poll.id.value_or(QString()));
  const Poll poll = entry.poll;
  const QString pollId = poll.id.value_or(QString());
  const bool voted = !entry.chosen.empty();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(10);
  column->addWidget(pollText(
      poll.question, "question",
      [](const core::AppTheme& theme) { return theme.text.titleLarge.withColor(theme.scheme.onSurface); }, 0));

  auto* subtitleRow = new QHBoxLayout;
  subtitleRow->setSpacing(8);
  if (editing) {
    subtitleRow->addWidget(pollText(
                               QStringLiteral("Choose a new answer"), "subtitle",
                               [](const core::AppTheme& theme) {
                                 return theme.text.bodySmall.withColor(theme.pav.accent).withWeight(QFont::Bold);
                               },
                               2),
                           1);
    subtitleRow->addWidget(takeBackVoteButton(actions, poll));
    subtitleRow->addWidget(new ui::PavTextButton(QStringLiteral("Cancel"), actions.cancelChange,
                                                 {.key = QStringLiteral("cancel_change"), .height = 32}));
  } else {
    subtitleRow->addWidget(pollText(pollVotedLine(entry, data.playerCount()), "subtitle", pollMuted, 2), 1);
    if (data.mayRemind()) {
      subtitleRow->addWidget(
          new ui::PavButton(QStringLiteral("Remind"), [actions, poll] { actions.remind(poll); },
                            {.key = QStringLiteral("remind"), .tier = ui::PavPillTier::outlined, .height = 32}));
    }
  }
  column->addLayout(subtitleRow);

  m_form = new PollVoteForm({.poll = poll,
                             .results = entry.results,
                             .chosen = entry.chosen,
                             .interactive = !voted || editing,
                             .showPercent = true,
                             .pending = actions.pendingOf(entry)},
                            [actions, poll](QList<qint64> indexes) { actions.vote(poll, std::move(indexes)); });
  m_form->onPendingChanged([actions, pollId](const QList<qint64>& pending) { actions.keepPending(pollId, pending); });
  column->addWidget(m_form);

  if (voted && !editing) {
    auto* votedRow = new QHBoxLayout;
    votedRow->setSpacing(8);
    votedRow->addWidget(youVotedPill(entry.results, entry.chosen));
    votedRow->addWidget(
        new ui::PavButton(QStringLiteral("Change"), [actions, pollId] { actions.changeVote(pollId); },
                          {.key = QStringLiteral("change_vote"), .tier = ui::PavPillTier::outlined, .height = 36}));
    votedRow->addStretch(1);
    column->addLayout(votedRow);
  }
  // Offered only to those who may close it, as the wide pane does.
  if (data.mayClose(poll)) {
    auto* closing = new ui::PavTextButton(QStringLiteral("Close poll early"), [actions, poll] { actions.close(poll); },
                                          {.key = QStringLiteral("close_poll"), .height = 36});
    column->addWidget(closing, 0, Qt::AlignLeft);
  }
}

void PollCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.setBrush(theme.scheme.surfaceContainerLow);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

ClosedPollRow::ClosedPollRow(const PollWithResults& entry, std::function<void()> open, QWidget* parent)
    : ThemeAware<ui::Pressable>(parent) {
  setObjectName(QStringLiteral("closed_poll_") + entry.poll.id.value_or(QString()));
  setAction(std::move(open));
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(entry.poll.question);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 12, 0, 12);
  row->setSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(pollText(
      entry.poll.question, "question",
      [](const core::AppTheme& theme) { return theme.text.bodyLarge.withColor(theme.scheme.onSurface); }, 2));
  texts->addWidget(pollText(
      pollResultLine(entry.results), "result",
      [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.faint); }, 2));
  row->addLayout(texts, 1);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("chevron_right"), 20,
                                    [](const core::AppTheme& theme) { return theme.pav.faint; }));
}

void ClosedPollRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

void addResultRows(QLayout* column, const PollWithResults& entry, const PollsTabData& data, double textSize,
                   bool showLeading) {
  const auto voters = votersByOption(entry, data.names, data.jerseyByUid);
  for (const PollOptionResult& option : entry.results.options) {
    column->addWidget(
        new PollOptionRow(option, {.showPercent = true,
                                   .mine = !entry.poll.allowMultiple && entry.chosen.contains(option.index),
                                   .showLeading = showLeading,
                                   .textSize = textSize}));
    const auto found = voters.find(option.index);
    if (found != voters.end() && !found->second.empty()) column->addWidget(new PollVoterChips(found->second, data.uid));
  }
}

QWidget* takeBackVoteButton(const PollsTabActions& actions, const Poll& poll) {
  return new ui::PavTextButton(QStringLiteral("Take back vote"), [actions, poll] { actions.vote(poll, {}); },
                               {.key = QStringLiteral("take_back_vote"), .height = 32});
}

QWidget* nonVotersBlock(const QStringList& names, std::function<void()> remind) {
  if (names.isEmpty()) return nullptr;
  auto* block = new QWidget;
  block->setObjectName(QStringLiteral("non_voters"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(8);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("No vote · %1").arg(names.size())));
  auto* row = new QHBoxLayout;
  row->addWidget(pollText(names.join(QStringLiteral(", ")), "non_voter_names", pollMuted, 0), 1);
  if (remind) {
    row->addWidget(
        new ui::PavButton(QStringLiteral("Remind"), std::move(remind),
                          {.key = QStringLiteral("remind"), .tier = ui::PavPillTier::outlined, .height = 32}));
  }
  column->addLayout(row);
  return block;
}

QWidget* closedPollSheetContent(const PollWithResults& entry, const PollsTabData& data) {
  // A long poll scrolls inside the sheet rather than running off the window.
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("closed_poll_sheet"));
  auto* sheetLayout = new QVBoxLayout(sheet);
  sheetLayout->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget;
  sheetLayout->addWidget(ui::makeVerticalScrollArea(content));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 20, 24, 24);
  column->setSpacing(10);
  column->addWidget(pollText(QStringLiteral("CLOSED"), "status", [](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(theme.pav.muted);
  }));
  column->addWidget(pollText(
      entry.poll.question, "question",
      [](const core::AppTheme& theme) { return theme.text.titleLarge.withColor(theme.scheme.onSurface); }, 0));
  column->addWidget(pollText(QStringLiteral("%1 voted").arg(entry.results.voterCount), "voted", pollMuted));
  addResultRows(column, entry, data, 14.5, false);
  if (QWidget* nonVoters = nonVotersBlock(nonVoterNames(entry, data.players, data.names), {}))
    column->addWidget(nonVoters);
  if (!entry.chosen.empty()) {
    column->addWidget(youVotedPill(entry.results, entry.chosen), 0, Qt::AlignLeft);
  } else {
    column->addWidget(pollText(QStringLiteral("You didn't vote before this poll closed."), "not_voted", pollMuted, 2));
  }
  return sheet;
}

}  // namespace qv::polls
