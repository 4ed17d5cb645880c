/*
 * Turns a poll's state into option rows and taps on them into votes. The constructor and setState
 * store a state and run apply, which brings the widgets in line with it. A tap goes through
 * toggle, which either votes at once or changes m_pending and runs apply again. Stored data lives
 * in m_state and unsent ticks in m_pending, so replacing the one leaves the other alone.
 */
#include "features/polls/views/poll_vote_form.h"

#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "features/polls/models/poll_texts.h"
#include "features/polls/views/poll_option_row.h"

namespace qv::polls {

namespace ui = core::ui;

void togglePending(QList<qint64>& pending, qint64 index) {
  // removeOne tells whether it found the index, so one call settles both cases: toggling 0 in {0,
  // 2} gives {2}, and toggling it again gives {2, 0}.
  if (!pending.removeOne(index)) pending.append(index);
}

// m_pending reads m_state, not the moved-from parameter, so m_state must stay declared before it.
// Kept ticks win over the stored choice even when their list is empty.
PollVoteForm::PollVoteForm(State state, VoteAction onVote, QWidget* parent)
    : QWidget(parent),
      m_state(std::move(state)),
      m_onVote(std::move(onVote)),
      m_pending(m_state.pending ? *m_state.pending : QList<qint64>(m_state.chosen.begin(), m_state.chosen.end())) {
  setObjectName(QStringLiteral("poll_vote_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  apply();
}

void PollVoteForm::setState(State state) {
  // The new state's pending is not read here; only the constructor takes ticks from a state.
  m_state = std::move(state);
  apply();
}

void PollVoteForm::apply() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  const std::vector<PollOptionResult>& options = m_state.results.options;
  // Rows are reused only when count, order and indexes all match; one difference discards every
  // row.
  const bool sameOptions =
      m_rows.size() == options.size() &&
      std::equal(m_rows.begin(), m_rows.end(), options.begin(),
                 [](const PollOptionRow* row, const PollOptionResult& option) { return row->index() == option.index; });
  if (!sameOptions) {
    for (PollOptionRow* row : m_rows) core::ui::discardWidget(row);
    m_rows.clear();
  }

  const bool interactive = m_state.interactive;
  const bool multiple = m_state.poll.allowMultiple;
  for (size_t i = 0; i < options.size(); ++i) {
    const PollOptionResult& option = options[i];
    const qint64 index = option.index;
    // While voting is possible a row shows the unsent ticks, otherwise the stored choice.
    PollOptionRowOptions look{
        .onTap = interactive ? std::function<void()>([this, index] { toggle(index); }) : std::function<void()>(),
        .showPercent = m_state.showPercent,
        .multiSelect = multiple && interactive,
        .selected = interactive ? m_pending.contains(index) : m_state.chosen.contains(index),
        .mine = !multiple && m_state.chosen.contains(index),
        .selectable = interactive,
        .showLeading = false,
        .textSize = 14.5};
    if (sameOptions) {
      m_rows[i]->setOption(option, std::move(look));
    } else {
      m_rows.push_back(new PollOptionRow(option, std::move(look)));
      // Inserting at i keeps new rows above a vote button left in the column by an earlier pass.
      column->insertWidget(int(i), m_rows.back());
    }
  }

  if (!(multiple && interactive)) {
    // Clearing the member along with the discard keeps voteButton() from returning a dead widget
    // and lets a later pass make a new one.
    core::ui::discardWidget(std::exchange(m_vote, nullptr));
    return;
  }
  if (!m_vote) {
    m_vote =
        new ui::PavButton(QString(), {}, {.key = QStringLiteral("poll_vote_button"), .height = 44, .fullWidth = true});
    column->addWidget(m_vote);
  }
  m_vote->setLabel(m_state.chosen.empty() ? QStringLiteral("Vote") : QStringLiteral("Update vote"));
  // Set on every pass because ticking can empty or fill the selection; the lambda reads m_pending
  // at the tap, not now.
  m_vote->setAction(m_pending.isEmpty() ? std::function<void()>() : [this] { m_onVote(m_pending); });
}

void PollVoteForm::toggle(qint64 index) {
  if (!m_state.poll.allowMultiple) {
    m_onVote({index});
    return;
  }
  togglePending(m_pending, index);
  if (m_keepPending) m_keepPending(m_pending);
  apply();
}

ui::PavButton* youVotedPill(const PollResults& results, const std::set<qint64>& chosen) {
  return new ui::PavButton(QStringLiteral("You voted ") + chosenOptionsSummary(results, chosen), {},
                           {.key = QStringLiteral("you_voted_pill"),
                            .icon = QStringLiteral("check"),
                            .height = 36,
                            .keepColorsWithoutAction = true});
}

}  // namespace qv::polls
