/*
 * Lays out a poll in the chat as a framed card and keeps it current as results come in. The
 * constructor decides from the member's choice which parts exist: with no choice the form takes
 * votes, otherwise it is read-only with a line naming the choice below. The label texts are
 * written once there, so setEntry accepts only data that leaves them true and hands it to the
 * form. For other data it returns false and the card stays as it was.
 */
#include "features/polls/views/poll_chat_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "features/polls/models/poll_texts.h"
#include "features/polls/views/poll_text.h"

namespace qv::polls {

namespace {

constexpr double kChatCardRadius = 14;
constexpr double kBorderOpacity = 0.35;

core::TextStyle accentLabel(const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.accent); }

}  // namespace

PollChatCard::PollChatCard(const PollWithResults& entry, VoteAction onVote, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_entry(entry) {
  setObjectName(QStringLiteral("poll_chat_card"));
  const bool voted = !entry.chosen.empty();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  core::ui::ThemedText* label = pollText(QStringLiteral("NEW POLL"), "new_poll", accentLabel);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);  // never squeezed by the name
  header->addWidget(label);
  if (entry.creatorName) {
    header->addWidget(
        pollText(
            QStringLiteral("ASKED BY ") + entry.creatorName->toUpper(), "asked_by",
            [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); }, 2),
        1);
  } else {
    // Without a name nothing else in the row stretches, so this takes up the spare width and keeps
    // the label at the left.
    header->addStretch(1);
  }
  column->addLayout(header);
  column->addWidget(pollText(
      entry.poll.question, "question",
      [](const core::AppTheme& theme) { return theme.text.titleMedium.withColor(theme.scheme.onSurface); }, 6));
  // The form is made without a parent; adding it to the column, which is this card's layout, makes
  // the card its owner.
  m_form = new PollVoteForm(
      {.poll = entry.poll, .results = entry.results, .chosen = entry.chosen, .interactive = !voted}, std::move(onVote));
  column->addWidget(m_form);
  if (voted) {
    column->addWidget(
        pollText(QStringLiteral("YOU VOTED ") + chosenOptionsSummary(entry.results, entry.chosen).toUpper(),
                 "you_voted", accentLabel, 2));
  }
}

bool PollChatCard::setEntry(const PollWithResults& entry) {
  // These are the values the constructor turned into fixed labels or used to pick the layout. A
  // first vote, {} to {1}, would need the missing "YOU VOTED" line, and {1} to {2} would leave an
  // outdated one, so both are refused. New counts alone pass.
  if (entry.poll.id != m_entry.poll.id || entry.poll.question != m_entry.poll.question ||
      entry.creatorName != m_entry.creatorName || entry.chosen.empty() != m_entry.chosen.empty() ||
      (!entry.chosen.empty() && entry.chosen != m_entry.chosen))
    return false;
  m_entry = entry;
  m_form->setState(
      {.poll = entry.poll, .results = entry.results, .chosen = entry.chosen, .interactive = entry.chosen.empty()});
  return true;
}

void PollChatCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor border = theme.pav.accent;
  border.setAlphaF(kBorderOpacity);
  painter.setPen(QPen(border, 1));
  painter.setBrush(theme.scheme.surfaceContainerLow);
  // The pen is one pixel wide and centred on its path, so the half-pixel inset keeps the whole
  // border inside the widget instead of cutting off its outer half.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChatCardRadius, kChatCardRadius);
}

}  // namespace qv::polls
