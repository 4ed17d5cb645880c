/*
 * Shows the next event as three slots stacked in one column: its heading and card, its tally, and
 * the answer buttons. The constructor lays out the empty slots and then goes through setOptions,
 * the same path that later changes take. setOptions gives each slot a key and a builder, so that a
 * part is made again only when its key changes. Handlers inside the built widgets read m_options
 * when they run, so they follow new options without being rebuilt.
 */
#include "features/schedule/views/schedule/next_up_agenda_card.h"

#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/keyed_slot.h"
#include "features/schedule/views/common/event_card_surface.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"

namespace qv::schedule {

namespace ui = core::ui;

NextUpAgendaCard::NextUpAgendaCard(NextUpAgendaCardOptions options, QWidget* parent)
    : QWidget(parent), m_head(new ui::KeyedSlot), m_tally(new ui::KeyedSlot), m_answers(new ui::KeyedSlot) {
  setObjectName(QStringLiteral("next_up_agenda_card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 8);
  column->setSpacing(0);
  column->addWidget(m_head);
  column->addSpacing(16);
  column->addWidget(m_tally);
  column->addSpacing(18);
  column->addWidget(m_answers);
  // The slots must exist before this call, which fills them and sets m_rsvp.
  setOptions(std::move(options));
}

void NextUpAgendaCard::setOptions(NextUpAgendaCardOptions options) {
  // Stored first because the builders and handlers below read m_options, and the parameter is
  // moved from here.
  m_options = std::move(options);
  const TeamEvent& event = m_options.event;
  const QString eyebrow = QStringLiteral("NEXT UP · ") + core::relativeDayLabel(event.startTime, m_options.now);
  const QString when = formatEventDateLine(event.startTime, event.location);
  // The key joins the shown texts with the control character 0x1f, so that text shifted from one
  // field to the next still gives another key: "AB" and "C" differ from "A" and "BC".
  m_head->set(QStringList{eyebrow, event.title, when}.join(QChar(0x1f)), [this, eyebrow, when] {
    auto* head = new QWidget;
    auto* column = new QVBoxLayout(head);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scheduleText(eyebrow, "next_up_eyebrow", accentEyebrow));
    column->addSpacing(8);
    auto* content = new QWidget;
    auto* text = new QVBoxLayout(content);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(6);
    text->addWidget(scheduleText(
        m_options.event.title, "next_up_title",
        [](const core::AppTheme& theme) { return theme.text.displaySmall.withColor(theme.scheme.onSurface); }, 4));
    text->addWidget(scheduleText(
        when, "next_up_when",
        [](const core::AppTheme& theme) {
          return theme.text.bodyLarge.withSize(14.5).withColor(theme.scheme.onSurfaceVariant);
        },
        4));
    // The event is looked up at the click, so a card that was not rebuilt still opens the event as
    // last given.
    column->addWidget(new EventCardSurface(content, [this] {
      if (m_options.onOpen) m_options.onOpen(m_options.event);
    }));
    return head;
  });

  const RsvpTally tally = m_options.tally;
  const std::vector<ui::AvailabilityDot> dots = availabilityDotsOf(m_options.rosterRows);
  m_tally->set(tallyViewKey(tally, dots), [tally, dots] {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new ui::AvailabilityBar(tally.inCount, tally.maybeCount, tally.outCount, tally.total(),
                                              {.showLabel = true, .labelSuffix = QStringLiteral("IN")}));
    if (!dots.empty()) column->addWidget(new ui::AvailabilityDotRow(dots));
    return block;
  });

  // The start itself already counts as closed: at 18:00 an 18:00 event gets the key "closed", and
  // the control is made anew with closed set.
  const bool closed = m_options.now >= event.startTime;
  m_answers->set(closed ? QStringLiteral("closed") : QStringLiteral("open"), [this, closed] {
    m_rsvp = new RsvpControl({.status = m_options.status,
                              .onAnswer =
                                  [this](RsvpStatus status) {
                                    if (m_options.onAnswer) m_options.onAnswer(status);
                                  },
                              .variant = RsvpControlVariant::pillAndCircles,
                              .height = 46,
                              .goingLabel = QStringLiteral("You're in"),
                              .closed = closed});
    return m_rsvp;
  });
  // The status is not part of the key, so a kept control learns a new answer only here. This
  // relies on the builder above having set m_rsvp.
  m_rsvp->setStatus(m_options.status);
}

}  // namespace qv::schedule
