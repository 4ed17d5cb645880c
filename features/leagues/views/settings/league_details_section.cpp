/*
 * Builds the details group of a league's settings: name, logo, sport, time zone and the public
 * link. The rows are made once, in the constructor, from the league passed in, and nothing here
 * watches for changes, so new values need a new section. Each tap runs a flow through
 * startSettingsFlow; the local start helper leaves the action empty when the flow may not begin.
 * addRow collects the rows in m_rows, which sets their order on screen and is also what row()
 * searches.
 */
#include "features/leagues/views/settings/league_details_section.h"

#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/models/league_time_zones.h"
#include "features/leagues/state/org_settings_actions.h"
#include "features/leagues/views/league_avatar.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/settings/league_lifecycle_flows.h"
#include "features/leagues/views/settings/league_public_link.h"
#include "features/leagues/views/settings/league_settings_parts.h"
#include "features/leagues/views/settings/league_settings_sheets.h"
#include "features/teams/views/common/sport_label.h"

namespace qv::leagues {

namespace ui = core::ui;
using platform::state::FlowAnchor;

LeagueDetailsSection::LeagueDetailsSection(const Organization& league, bool embedded, bool running, QWidget* parent)
    : QWidget(parent), m_archived(league.status == OrgStatus::archived) {
  setObjectName(QStringLiteral("league_details_section"));
  const QString orgId = league.id.value_or(QString());
  const bool archived = m_archived;
  // Governs the four editing rows. The link rows test only running, since an archived league
  // doesn't get them at all.
  const bool editable = !archived && !running;
  // A row's action: its flow over the league's settings controller, or
  // nothing while it may not start.
  const auto start = [this, orgId](bool allowed, SettingsFlow flow, const QString& name) -> std::function<void()> {
    if (!allowed) return {};
    // The action holds the flow and passes it on without moving it out, so the same row can be
    // tapped again after a flow has ended.
    return [this, orgId, flow = std::move(flow), name] { startSettingsFlow(this, orgId, flow, name); };
  };

  // The flows here capture copies of the league's values, not the league: they run on a tap, when
  // the constructor's reference may no longer be valid.
  addRow(QStringLiteral("Name"), QStringLiteral("edit"), league.name, nullptr,
         start(
             editable,
             [orgId, name = league.name](FlowAnchor anchor, std::shared_ptr<OrgSettingsActions>) {
               return showLeagueNameSheet(std::move(anchor), orgId, name);
             },
             QStringLiteral("league name sheet")),
         true, true);
  addRow(QStringLiteral("Logo & color"), QStringLiteral("palette"), {},
         new LeagueAvatar(league.name, league.colorHex, league.logoUrl, 24),
         start(
             editable,
             [orgId](FlowAnchor anchor, std::shared_ptr<OrgSettingsActions>) {
               return showLeagueLogoSheet(std::move(anchor), orgId);
             },
             QStringLiteral("league logo sheet")),
         true, true);
  // Unlike the name and logo sheets, which are given the league's id, the sport and time zone
  // pickers get the settings actions themselves along with the present value.
  addRow(QStringLiteral("Sport"), QStringLiteral("sports"), teams::sportLabel(league.sport), nullptr,
         start(
             editable,
             [sport = league.sport](FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
               return showLeagueSportPicker(std::move(anchor), std::move(actions), sport);
             },
             QStringLiteral("league sport")),
         true, true);
  addRow(QStringLiteral("Time zone"), QStringLiteral("public"), timeZoneLabelOf(league.timezone), nullptr,
         start(
             editable,
             [zone = league.timezone](FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
               return showLeagueTimeZonePicker(std::move(anchor), std::move(actions), zone);
             },
             QStringLiteral("league time zone")),
         true, true);
  // Without a share id there is one row, "Share public link". With one there are two: "Copy public
  // link", marked On, and the row that turns the link off.
  if (!archived) {
    const std::optional<QString> shareId = league.publicShareId;
    addRow(shareId ? QStringLiteral("Copy public link") : QStringLiteral("Share public link"), QStringLiteral("share"),
           shareId ? QStringLiteral("On") : QString(), nullptr,
           start(
               !running,
               [shareId](FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
                 return sharePublicLink(std::move(anchor), std::move(actions), shareId);
               },
               QStringLiteral("share public link")),
           false, shareId.has_value());
    // The row above draws its bottom rule under this same condition, so there is a line between
    // the two link rows but none below the last.
    if (shareId) {
      addRow(QStringLiteral("Turn off public link"), QStringLiteral("link_off"), {}, nullptr,
             start(
                 !running,
                 [](FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
                   return turnOffPublicLink(std::move(anchor), std::move(actions));
                 },
                 QStringLiteral("turn off public link")),
             false, false);
    }
  }
  // Goes straight into m_rows because it is plain text, not a list row; row() has to skip it when
  // searching.
  m_rows.push_back(leagueText(
      QStringLiteral("The public link shows the schedule and standings to anyone who has it - no rosters, no sign-in."),
      {.size = 12.5, .color = mutedColor, .maxLines = 0}));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // m_rows must be complete by now, as the group is built from its present content.
  column->addWidget(leagueSettingsGroup(QStringLiteral("Details"), m_rows, embedded));
}

// Adds one row at the end of the list, so the order of calls is the order on screen. An empty
// action is passed through as it is, which is how a row that may not start its flow is made. The
// chevron flag also tells the editing rows from the link rows.
ui::PavListRow* LeagueDetailsSection::addRow(const QString& label, const QString& icon, QString value,
                                             QWidget* trailing, std::function<void()> action, bool chevron, bool rule) {
  ui::PavListRow::Options options{.icon = icon,
                                  .value = std::move(value),
                                  .trailing = trailing,
                                  .action = std::move(action),
                                  .bottomRule = rule,
                                  .chevron = chevron,
                                  .sidePadding = false};
  // The rows an archived league keeps from editing look it.
  if (m_archived && chevron) options.tint = mutedColor;
  auto* row = new ui::PavListRow(label, std::move(options));
  row->setObjectName(QStringLiteral("league_details_row"));
  // row() finds rows by this name, so it has to stay equal to the label.
  row->setAccessibleName(label);
  m_rows.push_back(row);
  return row;
}

// Needs the exact label and gives null when no row has it. The link labels vary with the league:
// "Copy public link" is found only while a share id exists, and neither link row is there once the
// league is archived.
ui::PavListRow* LeagueDetailsSection::row(const QString& label) const {
  for (QWidget* widget : m_rows) {
    // The cast gives null for the closing note, which is in the list but isn't a PavListRow.
    auto* row = dynamic_cast<ui::PavListRow*>(widget);
    if (row && row->accessibleName() == label) return row;
  }
  return nullptr;
}

}  // namespace qv::leagues
