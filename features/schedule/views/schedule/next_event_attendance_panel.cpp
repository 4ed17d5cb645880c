/*
 * Builds the side panel for one event in a single pass of the constructor: the widgets are made
 * first, gathered as sections, and handed to one PavSidePanel. Nothing here changes the panel
 * afterwards, so new figures or a new reminder state call for a new panel. The Remind button is
 * the one widget kept for later access.
 */
#include "features/schedule/views/schedule/next_event_attendance_panel.h"

#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_side_panel.h"
#include "features/schedule/views/common/event_card_surface.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/schedule/views/common/schedule_texts.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

// The block is returned without a parent and goes into the pinned group. Its bottom margin of 14
// sets one message apart from the next.
QWidget* pinnedMessage(const chat::Message& message) {
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 14);
  column->setSpacing(4);
  auto* text = scheduleText(
      message.text, nullptr,
      [](const core::AppTheme& theme) {
        core::TextStyle style = theme.text.bodyMedium.withSize(13).withColor(theme.scheme.onSurface);
        style.height = 1.55;
        return style;
      },
      6);
  column->addWidget(text);
  column->addWidget(scheduleText(
      message.senderName.toUpper() + QStringLiteral(" · ") + core::formatMonthDayUpper(message.createdAt), nullptr,
      [](const core::AppTheme& theme) { return core::eyebrowTextStyle(theme.pav, 10, {.color = theme.pav.muted}); }));
  return block;
}

}  // namespace

NextEventAttendancePanel::NextEventAttendancePanel(NextEventAttendancePanelOptions options, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("next_event_panel"));
  auto* whosIn = new QWidget;
  auto* column = new QVBoxLayout(whosIn);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ui::AvailabilityDotRow(availabilityDotsOf(options.rosterRows)));
  column->addSpacing(12);
  column->addWidget(scheduleText(
      attendanceSummary(options.tally), "attendance_summary",
      [](const core::AppTheme& theme) {
        core::TextStyle style = theme.text.bodyMedium.withColor(theme.pav.muted);
        style.height = 1.6;
        return style;
      },
      0));
  // Without a handler, or with nobody to remind, m_remind stays null and the spacing above the
  // button is left out too.
  if (options.remindable > 0 && options.onRemind) {
    column->addSpacing(14);
    // While a reminder is under way or has been sent, the button gets an empty handler. Only a
    // sent one changes the label: reminding alone keeps the remindLabel text.
    m_remind =
        new ui::PavButton(options.reminded ? QStringLiteral("Reminded") : remindLabel(options.remindable),
                          options.reminding || options.reminded ? std::function<void()>() : options.onRemind,
                          {.key = QStringLiteral("remind_button"), .tier = ui::PavPillTier::outlined, .height = 40});
    column->addWidget(m_remind, 0, Qt::AlignLeft);
  }
  std::vector<QWidget*> sections{new ui::PavTitledGroup(
      core::formatWeekdayMonthDayUpper(options.event.startTime) + QStringLiteral(" · who's in"), {whosIn}, true)};
  // With no pinned messages the whole group is left out, so that no heading stands over nothing.
  if (!options.pinned.empty()) {
    std::vector<QWidget*> messages;
    for (const chat::Message& message : options.pinned) messages.push_back(pinnedMessage(message));
    auto* group = new ui::PavTitledGroup(QStringLiteral("Pinned in chat"), std::move(messages));
    group->setObjectName(QStringLiteral("pinned_in_chat"));
    sections.push_back(group);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::PavSidePanel(std::move(sections)));
}

}  // namespace qv::schedule
