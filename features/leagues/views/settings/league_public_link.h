#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/async/task.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

class OrgSettingsActions;

// The public view's address for a share id, on the web app's host.
QString publicLeagueLink(const QString& shareId);

// One tap shares the link: with no share id yet the link is turned on
// first, and copied only once that answered an id (a failure copies
// nothing and is the controller's error).
platform::async::Task<> sharePublicLink(platform::state::FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions,
                                        std::optional<QString> shareId);
// The link on the clipboard, then, while the view is still shown, a
// snackbar saying so. Never calls the backend.
void copyPublicLink(const platform::state::FlowAnchor& anchor, const QString& shareId);
// Asks, then turns the link off.
platform::async::Task<> turnOffPublicLink(platform::state::FlowAnchor anchor,
                                          std::shared_ptr<OrgSettingsActions> actions);

}  // namespace qv::leagues
