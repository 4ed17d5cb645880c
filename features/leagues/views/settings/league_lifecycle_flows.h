#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "features/leagues/models/organization.h"
#include "platform/async/task.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

class OrgSettingsActions;

using SettingsFlow = std::function<platform::async::Task<>(platform::state::FlowAnchor anchor,
                                                           std::shared_ptr<OrgSettingsActions> actions)>;
// Starts `flow` from `from` over the league's settings controller, which
// stays listened (its state and the hub's report of a failure kept) for as
// long as the flow runs.
void startSettingsFlow(QWidget* from, const QString& orgId, SettingsFlow flow, const QString& name);

// How a league ends for someone, each asking first. A failure is the
// controller's error, which the settings hub reports; after leaving or
// deleting the app goes to My teams even when the hub has gone meanwhile.
platform::async::Task<> confirmLeaveLeague(platform::state::FlowAnchor anchor, Organization league,
                                           std::shared_ptr<OrgSettingsActions> actions);
platform::async::Task<> confirmArchiveLeague(platform::state::FlowAnchor anchor, Organization league,
                                             std::shared_ptr<OrgSettingsActions> actions);
platform::async::Task<> confirmUnarchiveLeague(platform::state::FlowAnchor anchor, Organization league,
                                               std::shared_ptr<OrgSettingsActions> actions);
// Confirmed only once the league's name is typed exactly (same case, no
// trimming).
platform::async::Task<> confirmDeleteLeague(platform::state::FlowAnchor anchor, Organization league,
                                            std::shared_ptr<OrgSettingsActions> actions);

}  // namespace qv::leagues
