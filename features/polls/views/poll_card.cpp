/*
 * Shows polls in the list: an open one as a card to vote in, a closed one as a short row whose
 * details go into a sheet. The card and the row are built once and brought up to date through
 * setEntry, which their constructors also use for the first fill. Parts of the card that come and
 * go sit in slots, each set with a key made from what it shows and a function that builds it.
 * Presses are passed to the PollsTabActions, so nothing here stores a vote itself; the free
 * functions build pieces from the same entry and tab data.
 */
#include "features/polls/views/poll_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/keyed_slot.h"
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

// The order matters: the question, slots and form must exist before setEntry at the end fills
// them. The form is the one part created here with its full state, because it needs the picks kept
// from earlier.
PollCard::PollCard(const PollWithResults& entry, const PollsTabData& data, bool editing, PollsTabActions actions,
                   QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_entry(entry),
      m_actions(std::move(actions)),
      m_question(pollText(
          entry.poll.question, "question",
          [](const core::AppTheme& theme) { return theme.text.titleLarge.withColor(theme.scheme.onSurface); }, 0)),
      m_subtitle(new ui::KeyedSlot),
      m_voted(new ui::KeyedSlot),
      m_closing(new ui::KeyedSlot) {
  setObjectName(QStringLiteral("poll_card_") + entry.poll.id.value_or(QString()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(10);
  column->addWidget(m_question);
  column->addWidget(m_subtitle);
  // Picks not yet sent are passed in here alone, from pendingOf; the later setState in setEntry
  // leaves them out.
  m_form = new PollVoteForm({.poll = entry.poll,
                             .results = entry.results,
                             .chosen = entry.chosen,
                             .interactive = entry.chosen.empty() || editing,
                             .showPercent = true,
                             .pending = m_actions.pendingOf(entry)},
                            [this](QList<qint64> indexes) { m_actions.vote(m_entry.poll, std::move(indexes)); });
  const QString pollId = entry.poll.id.value_or(QString());
  // Hands each change of the unsent picks to the actions under the poll's id, where pendingOf can
  // find them when a card is built anew.
  m_form->onPendingChanged([this, pollId](const QList<qint64>& pending) { m_actions.keepPending(pollId, pending); });
  column->addWidget(m_form);
  column->addWidget(m_voted);
  column->addWidget(m_closing, 0, Qt::AlignLeft);
  setEntry(entry, data, editing);
}

// Replaces the entry first, because the slots' build functions and the button handlers read
// m_entry. A button that stays in place thus acts on the newest poll when pressed, not on the one
// it was built with.
void PollCard::setEntry(const PollWithResults& entry, const PollsTabData& data, bool editing) {
  m_entry = entry;
  const QString pollId = entry.poll.id.value_or(QString());
  const bool voted = !entry.chosen.empty();
  m_question->setText(entry.poll.question);

  const QString votedLine = pollVotedLine(entry, data.playerCount());
  const bool mayRemind = data.mayRemind();
  // The key names what the row depends on: the mode, and outside editing the line's text and the
  // right to remind. If the right changes while the text stays the same, the key still differs.
  // Anything new shown in this row needs a place in the key too.
  m_subtitle->set(
      editing ? QStringLiteral("editing") : QStringLiteral("%1|%2").arg(votedLine).arg(mayRemind), [=, this] {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        if (editing) {
          line->addWidget(pollText(
                              QStringLiteral("Choose a new answer"), "subtitle",
                              [](const core::AppTheme& theme) {
                                return theme.text.bodySmall.withColor(theme.pav.accent).withWeight(QFont::Bold);
                              },
                              2),
                          1);
          // Offered only while editing, when there is already a vote to take back or replace.
          line->addWidget(takeBackVoteButton(m_actions, m_entry.poll));
          line->addWidget(new ui::PavTextButton(QStringLiteral("Cancel"), m_actions.cancelChange,
                                                {.key = QStringLiteral("cancel_change"), .height = 32}));
          return row;
        }
        line->addWidget(pollText(votedLine, "subtitle", pollMuted, 2), 1);
        if (mayRemind) {
          line->addWidget(
              new ui::PavButton(QStringLiteral("Remind"), [this] { m_actions.remind(m_entry.poll); },
                                {.key = QStringLiteral("remind"), .tier = ui::PavPillTier::outlined, .height = 32}));
        }
        return row;
      });

  // The form takes input before the first vote and while changing one; a member who has voted
  // otherwise sees it read-only. The constructor uses the same rule.
  m_form->setState({.poll = entry.poll,
                    .results = entry.results,
                    .chosen = entry.chosen,
                    .interactive = !voted || editing,
                    .showPercent = true});

  // While editing, the pill and its Change button give way, since the subtitle row then holds
  // Cancel.
  const bool showVoted = voted && !editing;
  const QString votedText = showVoted ? chosenOptionsSummary(entry.results, entry.chosen) : QString();
  // An empty key goes with a null widget, for nothing to show. The prefix "voted|" keeps the key
  // from being empty even if the summary text were.
  m_voted->set(showVoted ? QStringLiteral("voted|") + votedText : QString(), [=, this]() -> QWidget* {
    if (!showVoted) return nullptr;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(youVotedPill(m_entry.results, m_entry.chosen));
    line->addWidget(
        new ui::PavButton(QStringLiteral("Change"), [this, pollId] { m_actions.changeVote(pollId); },
                          {.key = QStringLiteral("change_vote"), .tier = ui::PavPillTier::outlined, .height = 36}));
    line->addStretch(1);
    return row;
  });
  // Offered only to those who may close it, as the wide pane does.
  const bool mayClose = data.mayClose(entry.poll);
  // The key stays the same while the member may close the poll, whatever else changes in it; the
  // handler takes the current poll from m_entry.
  m_closing->set(mayClose ? QStringLiteral("close") : QString(), [=, this]() -> QWidget* {
    if (!mayClose) return nullptr;
    return new ui::PavTextButton(QStringLiteral("Close poll early"), [this] { m_actions.close(m_entry.poll); },
                                 {.key = QStringLiteral("close_poll"), .height = 36});
  });
}

void PollCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.setBrush(theme.scheme.surfaceContainerLow);
  // A 1-wide pen is drawn centred on its path, so the outline is moved in by half. At a width of
  // 300 the path runs from 0.5 to 299.5 and the line covers 0 to 300, with nothing cut off at the
  // edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

// Both texts start empty and get their words from setEntry, so a new row and an updated one are
// filled the same way.
ClosedPollRow::ClosedPollRow(const PollWithResults& entry, std::function<void()> open, QWidget* parent)
    : ThemeAware<ui::Pressable>(parent),
      m_question(pollText(
          QString(), "question",
          [](const core::AppTheme& theme) { return theme.text.bodyLarge.withColor(theme.scheme.onSurface); }, 2)),
      m_result(pollText(
          QString(), "result",
          [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.faint); }, 2)) {
  // The name comes from the poll the row was built with and setEntry does not change it, so a row
  // should be updated only with the same poll.
  setObjectName(QStringLiteral("closed_poll_") + entry.poll.id.value_or(QString()));
  setAction(std::move(open));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 12, 0, 12);
  row->setSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(m_question);
  texts->addWidget(m_result);
  row->addLayout(texts, 1);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("chevron_right"), 20,
                                    [](const core::AppTheme& theme) { return theme.pav.faint; }));
  setEntry(entry);
}

void ClosedPollRow::setEntry(const PollWithResults& entry) {
  m_question->setText(entry.poll.question);
  m_result->setText(pollResultLine(entry.results));
  // The question is drawn by a child label, so the pressable row needs a name of its own for
  // assistive technology.
  setAccessibleName(entry.poll.question);
}

void ClosedPollRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setPen(QPen(theme.pav.rule, 1));
  // Half a unit above the bottom edge keeps the whole line inside: at height 56 it is centred on
  // 55.5 and covers 55 to 56.
  painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

// Appends to the caller's layout, an option's row first and its voters directly below, in the
// order of the results.
void addResultRows(QLayout* column, const PollWithResults& entry, const PollsTabData& data, double textSize,
                   bool showLeading) {
  const auto voters = votersByOption(entry, data.names, data.jerseyByUid);
  for (const PollOptionResult& option : entry.results.options) {
    // The own choice is marked here only in single-choice polls; with multiple picks allowed no
    // row is marked, even if the member voted.
    column->addWidget(
        new PollOptionRow(option, {.showPercent = true,
                                   .mine = !entry.poll.allowMultiple && entry.chosen.contains(option.index),
                                   .showLeading = showLeading,
                                   .textSize = textSize}));
    const auto found = voters.find(option.index);
    // An option that is missing from the map or has an empty list gets no chips, so no blank space
    // appears under it.
    if (found != voters.end() && !found->second.empty()) column->addWidget(new PollVoterChips(found->second, data.uid));
  }
}

// An empty list of options stands for taking the vote back. The handler holds copies of the
// actions and the poll, so the button does not depend on the objects it was made from.
QWidget* takeBackVoteButton(const PollsTabActions& actions, const Poll& poll) {
  return new ui::PavTextButton(QStringLiteral("Take back vote"), [actions, poll] { actions.vote(poll, {}); },
                               {.key = QStringLiteral("take_back_vote"), .height = 32});
}

// Returns null when nobody is missing, so callers must check before adding it. An empty remind
// function leaves out the button and shows the names alone.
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

// Returns a widget without a parent, so the caller has to take it over.
QWidget* closedPollSheetContent(const PollWithResults& entry, const PollsTabData& data) {
  // A long poll scrolls inside the sheet rather than running off the window.
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("closed_poll_sheet"));
  auto* sheetLayout = new QVBoxLayout(sheet);
  sheetLayout->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget;
  // Only the content scrolls; the outer layout holds nothing but the scroll area.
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
  // Closed results are listed without marking a leading option.
  addResultRows(column, entry, data, 14.5, false);
  // The empty function leaves out Remind, since there is no vote left to ask for once the poll is
  // closed.
  if (QWidget* nonVoters = nonVotersBlock(nonVoterNames(entry, data.players, data.names), {}))
    column->addWidget(nonVoters);
  // Exactly one of the two is shown: the member's own choice, or a line saying they did not vote.
  if (!entry.chosen.empty()) {
    column->addWidget(youVotedPill(entry.results, entry.chosen), 0, Qt::AlignLeft);
  } else {
    column->addWidget(pollText(QStringLiteral("You didn't vote before this poll closed."), "not_voted", pollMuted, 2));
  }
  return sheet;
}

}  // namespace qv::polls
