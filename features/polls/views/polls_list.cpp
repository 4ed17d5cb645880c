/*
 * Lays out a team's polls as one scrolling column and refreshes it without losing the widgets a
 * member is using. Each setEntries call splits the entries into open and closed, empties the
 * column except for reusable cards and rows, and then fills it again from top to bottom. m_cards
 * and m_closed carry those widgets from one call to the next by poll id. The scroll area and its
 * content widget are made once, in the constructor.
 */
#include "features/polls/views/polls_list.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/keyed_slot.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/polls/views/poll_card.h"
#include "features/polls/views/poll_text.h"
#include "features/teams/views/common/team_title_bar.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;

// Hands each kept widget back to `keep`, discards the rest.
template <class Kept>
void takeItems(QVBoxLayout* column, const Kept& keep) {
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget(); widget && !keep(widget)) ui::discardWidget(widget);
    delete item;
  }
}

}  // namespace

PollsList::PollsList(PollsTabActions actions, QWidget* parent) : QWidget(parent), m_actions(std::move(actions)) {
  m_page = new QVBoxLayout(this);
  m_page->setContentsMargins(0, 0, 0, 0);
  m_page->setSpacing(0);
  m_titleBar = new ui::KeyedSlot;
  m_page->addWidget(m_titleBar);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("polls_list"));
  m_column = new QVBoxLayout(list);
  m_column->setContentsMargins(20, 16, 20, 96);
  m_column->setSpacing(12);
  m_scroll = ui::makeVerticalScrollArea(list);
  m_scroll->setObjectName(QStringLiteral("polls_scroll"));
  // The stretch gives the scroll area all the height the title bar leaves.
  m_page->addWidget(m_scroll, 1);
}

void PollsList::setEntries(const std::vector<PollWithResults>& entries, const PollsTabData& data,
                           const std::optional<QString>& editingPollId) {
  const QString title = data.teamName.value_or(QStringLiteral("Polls"));
  const bool manager = data.isManager;
  // The key joins both values the bar is built from, such as "Hawks|1" for a manager, so a change
  // in either gives a different key.
  m_titleBar->set(title + QLatin1Char('|') + QString::number(manager),
                  [title, manager] { return new teams::TeamTitleBar(title, manager); });

  std::vector<const PollWithResults*> open;
  std::vector<const PollWithResults*> closed;
  // Both lists point into entries and are valid only during this call. Openness is judged at
  // data.now, the same moment the labels below use.
  for (const PollWithResults& entry : entries) (entry.poll.isOpen(data.now) ? open : closed).push_back(&entry);
  // Gathered before the column is emptied. An open poll looks only among cards and a closed one
  // only among rows, so a poll that has just closed loses its card and gets a new row.
  std::set<QWidget*> kept;
  for (const PollWithResults* entry : open) {
    // operator[] adds a null entry for an unknown poll, which is harmless because both maps are
    // replaced at the end. The QPointer also reads as null once its widget is gone.
    if (PollCard* card = m_cards[entry->poll.id.value_or(QString())]) kept.insert(card);
  }
  for (const PollWithResults* entry : closed) {
    if (ClosedPollRow* row = m_closed[entry->poll.id.value_or(QString())]) kept.insert(row);
  }
  takeItems(m_column, [&kept](QWidget* widget) { return kept.contains(widget); });
  std::map<QString, QPointer<PollCard>> cards;
  std::map<QString, QPointer<ClosedPollRow>> closedRows;

  m_column->addWidget(pollText(QStringLiteral("Polls"), "polls_title", [](const core::AppTheme& theme) {
    return theme.text.headlineSmall.withColor(theme.scheme.onSurface);
  }));
  auto* eyebrow = new ui::PavEyebrow(
      {{QStringLiteral("%1 open").arg(open.size()), [](const core::AppTheme& theme) { return theme.pav.accent; }},
       {QStringLiteral(" · %1 closed").arg(closed.size()),
        [](const core::AppTheme& theme) { return theme.pav.muted; }}});
  eyebrow->setObjectName(QStringLiteral("polls_eyebrow"));
  m_column->addWidget(eyebrow);

  for (const PollWithResults* entry : open) {
    const QString pollId = entry->poll.id.value_or(QString());
    // The closing label wins; without one the header shows turnout, such as "3 of 12 voted".
    const QString label =
        pollClosingLabel(entry->poll, data.now)
            .value_or(QStringLiteral("%1 of %2 voted").arg(entry->results.voterCount).arg(data.playerCount()));
    m_column->addWidget(new ui::PavSectionHeader(
        QStringLiteral("Open · ") + label, {.color = [](const core::AppTheme& theme) { return theme.pav.accent; }}));
    const bool editing = editingPollId == entry->poll.id;
    PollCard* card = m_cards[pollId];
    if (card) {
      // Updating the existing card is what preserves its focus and ticks; adding it below only
      // gives it its new place.
      card->setEntry(*entry, data, editing);
    } else {
      card = new PollCard(*entry, data, editing, m_actions);
    }
    cards[pollId] = card;
    m_column->addWidget(card);
  }
  if (!closed.empty()) {
    m_column->addWidget(new ui::PavSectionHeader(QStringLiteral("Closed")));
    for (const PollWithResults* entry : closed) {
      const QString pollId = entry->poll.id.value_or(QString());
      ClosedPollRow* row = m_closed[pollId];
      if (row) {
        row->setEntry(*entry);
      } else {
        const PollsTabActions& actions = m_actions;
        // Capturing the reference by value copies the actions, so the callback doesn't depend on
        // this list's members.
        row = new ClosedPollRow(*entry, [actions, pollId] { actions.openClosed(pollId); });
      }
      closedRows[pollId] = row;
      m_column->addWidget(row);
    }
  }
  // Keeps a short list at the top instead of spreading it over the height.
  m_column->addStretch(1);
  // Only polls placed in this pass carry over, so entries for polls that were removed or changed
  // group drop out here.
  m_cards = std::move(cards);
  m_closed = std::move(closedRows);
}

}  // namespace qv::polls
