/*
 * Shows one poll in full and builds the side list of all polls. PollDetailPane::setEntry copies
 * its input into members and works out whether the member may answer; placeOptions, applyOptions
 * and applyBar then draw from those members, so they run after the copies. A tapped option goes to
 * toggle, which either sends a vote at once or changes m_pending and redraws the rows and the bar.
 * Votes and other requests leave through the callbacks in m_actions, and their outcome shows once
 * setEntry is called again. The side list has no update path of its own: pollSidePanel makes new
 * rows on each call.
 */
#include "features/polls/views/poll_detail_pane.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/keyed_slot.h"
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

// The closed case comes first, so a closed poll never shows its deadline, and closesAt is read
// only once it is known to be set. An open poll with a deadline gives, for example, "OPEN · CLOSES
// TUE 6:30 PM".
QString paneStatus(const Poll& poll, const core::DateTime& now) {
  if (!poll.isOpen(now)) return QStringLiteral("CLOSED");
  if (!poll.closesAt) return QStringLiteral("OPEN");
  return QStringLiteral("OPEN · CLOSES ") + pollCloseTimeLabel(*poll.closesAt);
}

}  // namespace

// The list must not be empty, because the last resort is front(). Nothing is sorted here: "newest"
// means first, so the caller's order decides. The result refers into `entries` and is valid only
// while that vector lives unchanged.
const PollWithResults& shownPollEntry(const std::vector<PollWithResults>& entries,
                                      const std::optional<QString>& selectedPollId, const core::DateTime& now) {
  for (const PollWithResults& entry : entries) {
    // A selected poll that has left the list matches nothing, and the search goes on to the open
    // polls. The first test matters because two unset optionals compare equal: without it, no
    // selection would match a poll that has no id.
    if (selectedPollId && entry.poll.id == selectedPollId) return entry;
  }
  for (const PollWithResults& entry : entries) {
    if (entry.poll.isOpen(now)) return entry;
  }
  return entries.front();
}

// The pane has no title, status or rows until the first setEntry. The slots and the status text
// are made without a parent and get one when they are placed below.
PollDetailPane::PollDetailPane(PollsTabActions actions, QWidget* parent)
    : QWidget(parent),
      m_actions(std::move(actions)),
      m_subtitle(new ui::KeyedSlot),
      m_status(pollText(QString(), "status", pollMuted)),
      m_nonVoters(new ui::KeyedSlot),
      m_bar(new ui::KeyedSlot) {
  setObjectName(QStringLiteral("poll_detail_pane"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Reads the callback from m_actions because `actions` has already been moved from.
  auto* newPoll = new ui::PavButton(QStringLiteral("New poll"), m_actions.newPoll,
                                    {.key = QStringLiteral("new_poll"),
                                     .icon = QStringLiteral("add"),
                                     .tier = ui::PavPillTier::inverse,
                                     .height = 40});
  m_header = new ui::PavPageHeader(QString(), m_subtitle, {newPoll});
  column->addWidget(m_header);

  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(32, 0, 32, 20);
  bodyColumn->setSpacing(8);
  bodyColumn->addWidget(m_status);
  m_options = new QVBoxLayout;
  m_options->setSpacing(10);
  bodyColumn->addLayout(m_options);
  bodyColumn->addWidget(m_nonVoters);
  // Takes up the spare height, so that a short poll stays at the top of the scrolled body.
  bodyColumn->addStretch(1);
  // The pane's ground shows through the scrolled body.
  column->addWidget(ui::makeVerticalScrollArea(body), 1);
  // The bar goes into the outer column, not the scrolled body, so it stays in view however many
  // options there are.
  m_bar->setObjectName(QStringLiteral("poll_action_bar"));
  column->addWidget(m_bar);
}

void PollDetailPane::setEntry(const PollWithResults& entry, const PollsTabData& data, bool editing) {
  const Poll& poll = entry.poll;
  // Each poll shown anew starts from the member's own choice (or the ticks
  // the screen kept for it).
  const bool samePoll = m_shownId && poll.id == m_shownId;
  // Compared with the previous m_shownId, so this must come before the next line overwrites it.
  // For the same poll m_pending is left alone, and new counts do not undo ticks that were not sent
  // yet. A poll without an id never counts as the same and starts over each time.
  if (!samePoll) m_pending = m_actions.pendingOf(entry);
  m_shownId = poll.id;
  m_entry = entry;
  m_data = data;
  m_editing = editing;
  // Judged at data.now, not at the clock: a poll that passes its deadline while shown turns closed
  // only with the next setEntry.
  const bool open = poll.isOpen(data.now);
  // An open poll takes answers if the member has none yet or is changing one. A closed poll takes
  // none, even when `editing` is still set.
  m_interactive = open && (entry.chosen.empty() || editing);

  m_header->title()->setText(poll.question);
  const QString votedLine = pollVotedLine(entry, data.playerCount());
  m_subtitle->set(editing ? QStringLiteral("editing") : QStringLiteral("voted|") + votedLine, [editing, votedLine] {
    if (editing)
      return pollText(QStringLiteral("Choose a new answer"), "subtitle", [](const core::AppTheme& theme) {
        return theme.text.bodySmall.withColor(theme.pav.accent).withWeight(QFont::Bold);
      });
    return pollText(votedLine, "subtitle", pollMuted);
  });
  m_status->setText(paneStatus(poll, data.now));
  m_status->setStyle([open](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(open ? theme.pav.accent : theme.pav.muted);
  });

  // Rows are made again only for another poll or a different number of options. If a count goes
  // from 3 to 4 votes, the same rows stay and applyOptions refreshes them. This check also keeps
  // m_rows as long as the options, which applyOptions relies on when it indexes both.
  if (!samePoll || m_rows.size() != entry.results.options.size()) placeOptions();
  applyOptions();

  // A closed poll reminds nobody.
  const bool mayRemind = open && data.mayRemind();
  const QStringList nonVoters = nonVoterNames(entry, data.players, data.names);
  m_nonVoters->set(QStringLiteral("%1|%2").arg(nonVoters.join(QLatin1Char(','))).arg(mayRemind),
                   [this, nonVoters, mayRemind] {
                     std::function<void()> remind;
                     // Looks up m_entry.poll when tapped, so the button acts on the poll shown at
                     // that moment, not on a copy from when the block was built.
                     if (mayRemind) remind = [this] { m_actions.remind(m_entry.poll); };
                     return nonVotersBlock(nonVoters, std::move(remind));
                   });
  applyBar();
}

// One divider, row and voters' chips per option.
void PollDetailPane::placeOptions() {
  ui::clearLayout(m_options);
  // Both vectors point at widgets of the layout just cleared, so they are emptied with it and
  // refilled in step: m_rows[i] and m_chips[i] belong to the same option.
  m_rows.clear();
  m_chips.clear();
  for (const PollOptionResult& option : m_entry.results.options) {
    m_options->addWidget(new ui::PavHairline);
    // Made with default options, so plain and inert; setEntry calls applyOptions straight
    // afterwards to give the row its real state.
    m_rows.push_back(new PollOptionRow(option, {}));
    m_options->addWidget(m_rows.back());
    m_chips.push_back(new ui::KeyedSlot);
    m_options->addWidget(m_chips.back());
  }
}

void PollDetailPane::applyOptions() {
  const Poll& poll = m_entry.poll;
  const bool multiple = poll.allowMultiple;
  const bool open = poll.isOpen(m_data.now);
  const auto voters = votersByOption(m_entry, m_data.names, m_data.jerseyByUid);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const PollOptionResult& option = m_entry.results.options[i];
    // Votes, ticks and voters go by the option's own index; the position i only finds its widgets.
    const qint64 index = option.index;
    // While answers are taken, a multiple choice shows the unsent ticks of m_pending. A single
    // choice marks the stored answer as `mine`, also during a change, and the mark moves only when
    // new data arrives. An empty onTap leaves the row inert.
    m_rows[i]->setOption(
        option,
        {.onTap = m_interactive ? std::function<void()>([this, index] { toggle(index); }) : std::function<void()>(),
         .showPercent = true,
         .multiSelect = multiple && m_interactive,
         .selected = m_interactive ? m_pending.contains(index) : m_entry.chosen.contains(index),
         .mine = !multiple && m_entry.chosen.contains(index),
         .selectable = m_interactive,
         // A closed poll has a result, not a leader.
         .showLeading = open,
         .textSize = 18});
    // An option nobody chose may have no entry in the map, which counts as an empty list.
    const auto found = voters.find(index);
    const std::vector<PollVoter> optionVoters = found != voters.end() ? found->second : std::vector<PollVoter>{};
    QStringList key;
    for (const PollVoter& voter : optionVoters) key << voter.uid + QLatin1Char(':') + voter.name;
    const std::optional<QString> uid = m_data.uid;
    m_chips[i]->set(key.join(QLatin1Char(',')) + QLatin1Char('|') + uid.value_or(QString()),
                    [optionVoters, uid]() -> QWidget* {
                      if (optionVoters.empty()) return nullptr;
                      return new PollVoterChips(optionVoters, uid);
                    });
  }
}

void PollDetailPane::applyBar() {
  const Poll& poll = m_entry.poll;
  const bool open = poll.isOpen(m_data.now);
  const bool voted = !m_entry.chosen.empty();
  const bool multiple = poll.allowMultiple;
  const bool mayClose = m_data.mayClose(poll);
  enum class Bar { vote, pick, chosen, closedUnvoted, none };
  // The order decides. Someone changing an answer has voted too, but m_interactive is tested
  // first, so they get the voting bar and not their old choice. A closed poll with a vote still
  // gives `chosen`; without one it gives `closedUnvoted`.
  const Bar kind = m_interactive && multiple ? Bar::vote
                   : m_interactive           ? Bar::pick
                   : voted                   ? Bar::chosen
                   : !open                   ? Bar::closedUnvoted
                                             : Bar::none;
  const QString summary = voted ? chosenOptionsSummary(m_entry.results, m_entry.chosen) : QString();
  // The summary is filled in last, so a "%1" inside an option's text cannot be taken for a
  // placeholder. Ticks are left out of the key on purpose of this order: the Vote button gets its
  // action after the slot is set.
  const QString key =
      QStringLiteral("%1|%2|%3|%4|%5|%6").arg(int(kind)).arg(voted).arg(m_editing).arg(open).arg(mayClose).arg(summary);
  m_bar->set(key, [this, kind, voted, open, mayClose] {
    // Cleared first because only the `vote` case makes the button; otherwise the code after the
    // slot would use the pointer of an earlier bar.
    m_vote = nullptr;
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(32, 12, 32, 16);
    row->setSpacing(10);
    const auto cancelAndTakeBack = [this, row] {
      row->addWidget(takeBackVoteButton(m_actions, m_entry.poll));
      row->addWidget(new ui::PavTextButton(QStringLiteral("Cancel"), m_actions.cancelChange,
                                           {.key = QStringLiteral("cancel_change")}));
    };
    switch (kind) {
      case Bar::vote:
        // Made without an action. The end of applyBar sets it on each call, since ticks can change
        // while the bar stays the same.
        m_vote = new ui::PavButton(voted ? QStringLiteral("Update vote") : QStringLiteral("Vote"), {},
                                   {.key = QStringLiteral("poll_vote_button"), .height = 40});
        row->addWidget(m_vote);
        if (m_editing) cancelAndTakeBack();
        break;
      // There is no Vote button here, because tapping an option of a single choice already sends
      // the vote.
      case Bar::pick:
        row->addWidget(pollText(QStringLiteral("Pick an option above."), "hint", pollMuted));
        if (m_editing) cancelAndTakeBack();
        break;
      case Bar::chosen:
        row->addWidget(youVotedPill(m_entry.results, m_entry.chosen));
        // The pill also shows on a closed poll, but the answer can be changed only while the poll
        // is open.
        if (open)
          row->addWidget(new ui::PavButton(
              QStringLiteral("Change vote"), [this] { m_actions.changeVote(m_entry.poll.id.value_or(QString())); },
              {.key = QStringLiteral("change_vote"), .tier = ui::PavPillTier::outlined, .height = 40}));
        break;
      case Bar::closedUnvoted:
        row->addWidget(pollText(QStringLiteral("This poll closed before you voted."), "not_voted", pollMuted));
        break;
      case Bar::none: break;
    }
    // Pushes "Close poll early" to the far end, away from the voting controls.
    row->addStretch(1);
    if (mayClose)
      row->addWidget(new ui::PavTextButton(QStringLiteral("Close poll early"),
                                           [this] { m_actions.close(m_entry.poll); },
                                           {.key = QStringLiteral("close_poll")}));
    return bar;
  });
  // Active only while something is ticked.
  if (m_vote)
    m_vote->setAction(m_pending.isEmpty() ? std::function<void()>()
                                          : [this] { m_actions.vote(m_entry.poll, m_pending); });
}

void PollDetailPane::toggle(qint64 index) {
  // Guards against a call when answers are not taken, whatever the row's action was.
  if (!m_interactive) return;
  if (!m_entry.poll.allowMultiple) {
    // Sends just this option and leaves m_pending and the rows as they are; the new choice shows
    // when setEntry brings it.
    m_actions.vote(m_entry.poll, {index});
    return;
  }
  togglePending(m_pending, index);
  // Hands over the ticks under the poll's id, so that pendingOf can give them back when the member
  // returns to this poll.
  m_actions.keepPending(m_entry.poll.id.value_or(QString()), m_pending);
  applyOptions();
  applyBar();
}

// The open label uses voterCount, not a sum over the options. A closed poll won by "Pizza" gives
// "CLOSED · PIZZA", and one without a winner just "CLOSED".
QString pollListStatus(const PollWithResults& entry, const core::DateTime& now) {
  if (entry.poll.isOpen(now)) return QStringLiteral("OPEN · %1 VOTES").arg(entry.results.voterCount);
  const std::optional<PollOptionResult> winner = pollWinner(entry.results);
  return winner ? QStringLiteral("CLOSED · ") + winner->text.toUpper() : QStringLiteral("CLOSED");
}

// Status, colours and highlight are fixed here for the `now` passed in; a change needs a new row.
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
  // Half a pixel up from the bottom edge centres the line on the last pixel row: in a row 60 high
  // it lies at 59.5.
  painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

QWidget* pollSidePanel(const std::vector<PollWithResults>& entries, const QString& shownPollId,
                       const PollsTabData& data, const PollsTabActions& actions) {
  std::vector<QWidget*> rows;
  for (const PollWithResults& entry : entries) {
    const QString pollId = entry.poll.id.value_or(QString());
    // The action captures `actions` and the id by value, because the row outlives this call and
    // the references passed to it.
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
