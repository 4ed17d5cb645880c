/*
 * Lays out a new event as a card for the team chat and keeps its tally and the user's answer
 * current. The constructor builds everything from the options, but only the tally slot and the
 * answer control are kept as members, because setAnswers() changes just these two; a different
 * title or time needs a new card. Answers leave through the onAnswer callback given to the
 * control.
 */
#include "features/schedule/views/event/event_chat_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/layout/keyed_slot.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"

namespace qv::schedule {

namespace {

void setTally(core::ui::KeyedSlot& slot, const RsvpTally& tally) {
  // The spaces keep different tallies apart: 1, 12, 0, 3 and 11, 2, 0, 3 would both read 11203
  // without them.
  const QString key = QStringLiteral("%1 %2 %3 %4")
                          .arg(tally.inCount)
                          .arg(tally.maybeCount)
                          .arg(tally.outCount)
                          .arg(tally.noReplyCount);
  // The builder only borrows tally, so it has to run before setTally() returns.
  slot.set(key, [&tally] {
    return new core::ui::AvailabilityBar(tally.inCount, tally.maybeCount, tally.outCount, tally.total(),
                                         {.showLabel = true});
  });
}

}  // namespace

EventChatCard::EventChatCard(EventChatCardOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("event_chat_card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 14, 0, 14);
  column->setSpacing(8);
  auto* eyebrows = new QHBoxLayout;
  eyebrows->setSpacing(10);
  eyebrows->addWidget(
      scheduleText(QStringLiteral("NEW ") + eventTagLine(options.event), "event_card_tag", accentEyebrow));
  if (options.addedBy) {
    eyebrows->addWidget(scheduleText(
        QStringLiteral("ADDED BY ") + options.addedBy->toUpper(), "event_card_added_by",
        [](const core::AppTheme& theme) { return core::eyebrowTextStyle(theme.pav, 11, {.color = theme.pav.muted}); }));
  }
  eyebrows->addStretch(1);
  column->addLayout(eyebrows);
  column->addWidget(scheduleText(
      options.event.title, "event_card_title",
      [](const core::AppTheme& theme) { return theme.text.titleMedium.withColor(theme.scheme.onSurface); }, 2));
  column->addWidget(scheduleText(formatEventDateLine(options.event.startTime, options.event.location),
                                 "event_card_when", mutedBody, 2));
  m_tally = new core::ui::KeyedSlot;
  column->addWidget(m_tally);
  setTally(*m_tally, options.tally);
  // The callback is moved out of the card's own copy of the options, so nothing after this may use
  // options.onAnswer.
  m_rsvp = new RsvpControl({.status = options.status,
                            .onAnswer = std::move(options.onAnswer),
                            .variant = RsvpControlVariant::pillAndCircles,
                            .height = 44,
                            .goingLabel = QStringLiteral("I'm in")});
  column->addWidget(m_rsvp);
}

void EventChatCard::setAnswers(const RsvpTally& tally, std::optional<RsvpStatus> status) {
  setTally(*m_tally, tally);
  m_rsvp->setStatus(status);
}

void EventChatCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  const QColor rule = core::ui::withOpacity(theme.scheme.outline, 0.35);
  // Each rule is one pixel high: on a card 120 high they lie at y 0 and y 119, within the layout's
  // 14 pixel margins, so the contents do not cover them. The colour is read at each paint and so
  // follows the current theme.
  painter.fillRect(QRectF(0, 0, width(), 1), rule);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), rule);
}

}  // namespace qv::schedule
