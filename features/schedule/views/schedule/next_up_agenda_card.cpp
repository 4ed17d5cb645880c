#include "features/schedule/views/schedule/next_up_agenda_card.h"

#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/display/figures.h"
#include "features/schedule/views/common/event_card_surface.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"

namespace qv::schedule {

NextUpAgendaCard::NextUpAgendaCard(NextUpAgendaCardOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("next_up_agenda_card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 8);
  column->setSpacing(0);
  column->addWidget(
      scheduleText(QStringLiteral("NEXT UP · ") + core::relativeDayLabel(options.event.startTime, options.now),
                   "next_up_eyebrow", accentEyebrow));
  column->addSpacing(8);

  auto* content = new QWidget;
  auto* text = new QVBoxLayout(content);
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(6);
  text->addWidget(scheduleText(
      options.event.title, "next_up_title",
      [](const core::AppTheme& theme) { return theme.text.displaySmall.withColor(theme.scheme.onSurface); }, 4));
  text->addWidget(scheduleText(
      formatEventDateLine(options.event.startTime, options.event.location), "next_up_when",
      [](const core::AppTheme& theme) {
        return theme.text.bodyLarge.withSize(14.5).withColor(theme.scheme.onSurfaceVariant);
      },
      4));
  const TeamEvent event = options.event;
  const auto open = options.onOpen;
  column->addWidget(new EventCardSurface(content, [open, event] {
    if (open) open(event);
  }));
  column->addSpacing(16);
  const RsvpTally& tally = options.tally;
  column->addWidget(new core::ui::AvailabilityBar(tally.inCount, tally.maybeCount, tally.outCount, tally.total(),
                                                  {.showLabel = true, .labelSuffix = QStringLiteral("IN")}));
  if (!options.rosterRows.empty()) {
    column->addSpacing(12);
    column->addWidget(new core::ui::AvailabilityDotRow(availabilityDotsOf(options.rosterRows)));
  }
  column->addSpacing(18);
  m_rsvp = new RsvpControl({.status = options.status,
                            .onAnswer = options.onAnswer,
                            .variant = RsvpControlVariant::pillAndCircles,
                            .height = 46,
                            .goingLabel = QStringLiteral("You're in"),
                            .closed = options.now >= options.event.startTime});
  column->addWidget(m_rsvp);
}

}  // namespace qv::schedule
