#include "features/polls/views/poll_vote_form.h"

#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "features/polls/models/poll_texts.h"
#include "features/polls/views/poll_option_row.h"

namespace qv::polls {

namespace ui = core::ui;

void togglePending(QList<qint64>& pending, qint64 index) {
  if (!pending.removeOne(index)) pending.append(index);
}

PollVoteForm::PollVoteForm(State state, VoteAction onVote, QWidget* parent)
    : QWidget(parent),
      m_state(std::move(state)),
      m_onVote(std::move(onVote)),
      m_pending(m_state.pending ? *m_state.pending : QList<qint64>(m_state.chosen.begin(), m_state.chosen.end())) {
  setObjectName(QStringLiteral("poll_vote_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  rebuild();
}

void PollVoteForm::setState(State state) {
  m_state = std::move(state);
  rebuild();
}

void PollVoteForm::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  core::ui::clearLayout(column);
  m_rows.clear();
  m_vote = nullptr;

  const bool interactive = m_state.interactive;
  const bool multiple = m_state.poll.allowMultiple;
  for (const PollOptionResult& option : m_state.results.options) {
    const qint64 index = option.index;
    const bool selected = interactive ? m_pending.contains(index) : m_state.chosen.contains(index);
    auto* row = new PollOptionRow(
        option,
        {.onTap = interactive ? std::function<void()>([this, index] { toggle(index); }) : std::function<void()>(),
         .showPercent = m_state.showPercent,
         .multiSelect = multiple && interactive,
         .selected = selected,
         .mine = !multiple && m_state.chosen.contains(index),
         .selectable = interactive,
         .showLeading = false,
         .textSize = 14.5});
    m_rows.push_back(row);
    column->addWidget(row);
  }
  if (multiple && interactive) {
    const QList<qint64> pending = m_pending;
    m_vote = new ui::PavButton(m_state.chosen.empty() ? QStringLiteral("Vote") : QStringLiteral("Update vote"),
                               pending.isEmpty() ? std::function<void()>() : [this] { m_onVote(m_pending); },
                               {.key = QStringLiteral("poll_vote_button"), .height = 44, .fullWidth = true});
    column->addWidget(m_vote);
  }
}

void PollVoteForm::toggle(qint64 index) {
  if (!m_state.poll.allowMultiple) {
    m_onVote({index});
    return;
  }
  togglePending(m_pending, index);
  if (m_keepPending) m_keepPending(m_pending);
  // The rows go with the rebuild: leave the tap's handler first.
  QMetaObject::invokeMethod(
      this, [this] { rebuild(); }, Qt::QueuedConnection);
}

ui::PavButton* youVotedPill(const PollResults& results, const std::set<qint64>& chosen) {
  return new ui::PavButton(QStringLiteral("You voted ") + chosenOptionsSummary(results, chosen), {},
                           {.key = QStringLiteral("you_voted_pill"),
                            .icon = QStringLiteral("check"),
                            .height = 36,
                            .keepColorsWithoutAction = true});
}

}  // namespace qv::polls
