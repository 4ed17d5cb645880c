/*
 * Builds the column beside the wide roster from plain input, without watching any state. The
 * caller first makes the invites group and keeps it, then passes it with the event, the answers
 * and the ledger each time the panel is made again. Sections without data are left out, and the
 * object names set here are how the screen's tests find the parts.
 */
#include "features/teams/views/roster/roster_side_panel.h"

#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_side_panel.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/views/pending_invites/pending_invites_list.h"

namespace qv::teams {

namespace ui = core::ui;

// A missing and an empty location are treated alike, so the line never ends in a dangling
// separator.
QString formatEventDateLine(const core::DateTime& start, const std::optional<QString>& location) {
  QString line = core::formatWeekdayMonthDay(start) + QStringLiteral(" · ") + core::formatTimeOfDay(start);
  if (location && !location->isEmpty()) line += QStringLiteral(" · ") + *location;
  return line;
}

namespace {

// The bar gets the in and maybe counts against the total of the tally. With one in, one maybe and
// a total of three, a third is left as remainder.
QWidget* nextUpGroup(const schedule::TeamEvent& event, const schedule::RsvpTally& tally, const core::DateTime& now) {
  auto* title = new ui::ThemedText(
      event.title, [](const core::AppTheme& theme) { return theme.text.titleMedium.withColor(theme.scheme.onSurface); },
      {.maxLines = 2});
  auto* when = new ui::ThemedText(
      formatEventDateLine(event.startTime, event.location),
      [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); }, {.maxLines = 2});
  // Out answers draw no segment of their own: they fall in the remainder.
  auto* bar = new ui::AvailabilityBar(tally.inCount, tally.maybeCount, 0, tally.total());
  bar->setObjectName(QStringLiteral("roster_next_up_bar"));
  auto* group = new ui::PavTitledGroup(QStringLiteral("Next up · ") + core::relativeDayLabel(event.startTime, now),
                                       {title, when, bar}, true);
  group->setObjectName(QStringLiteral("roster_next_up"));
  return group;
}

QWidget* duesGroup(const dues::TeamLedger& ledger, const std::optional<QString>& seasonName) {
  const qint64 paid = dues::ledgerPaidCents(ledger);
  const qint64 billed = dues::ledgerBilledCents(ledger);
  auto* stat =
      new ui::PavStat(core::formatCents(paid), {.suffix = QStringLiteral("  of ") + core::formatCents(billed)});
  stat->setObjectName(QStringLiteral("roster_dues_stat"));
  // Converting before the division keeps the fraction: 4000 of 8000 cents gives 0.5, where
  // integers would give 0. With nothing billed the bar stays empty instead of dividing by zero.
  const double fraction = billed > 0 ? double(paid) / double(billed) : 0;
  auto* bar =
      new ui::PavProgressBar(fraction, {.fillColor = [](const core::AppTheme& theme) { return theme.pav.duesPaid; }});
  auto* group = new ui::PavTitledGroup(QStringLiteral("Dues · ") + seasonName.value_or(QStringLiteral("this season")),
                                       {stat, bar});
  group->setObjectName(QStringLiteral("roster_dues"));
  return group;
}

}  // namespace

QWidget* makeRosterInvitesGroup(const QString& teamId, const std::function<void()>& onInvite) {
  auto* invite = new ui::PavButton(QStringLiteral("Invite players"), onInvite,
                                   {.key = QStringLiteral("roster_panel_invite"),
                                    .icon = QStringLiteral("person_add"),
                                    .tier = ui::PavPillTier::outlined,
                                    .height = 40,
                                    .fullWidth = true});
  auto* group = new ui::PavTitledGroup(QStringLiteral("Pending invites"), {new PendingInvitesList(teamId), invite});
  group->setObjectName(QStringLiteral("roster_pending_invites"));
  return group;
}

QWidget* makeRosterSidePanel(const RosterSidePanelInput& input) {
  std::vector<QWidget*> sections;
  // The order of these pushes is the order of the sections. The tally and the current time matter
  // only when there is a next event.
  if (input.nextEvent) sections.push_back(nextUpGroup(*input.nextEvent, input.tally, input.now));
  // The ledger is a pointer that may be null, so it is tested before it is dereferenced.
  if (input.manager && input.ledger && input.hasMembers) sections.push_back(duesGroup(*input.ledger, input.seasonName));
  if (input.invites) sections.push_back(input.invites);
  auto* panel = new ui::PavSidePanel(sections);
  panel->setObjectName(QStringLiteral("roster_side_panel"));
  return panel;
}

}  // namespace qv::teams
