#pragma once

#include <QVariantMap>

#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
struct CallableRequest;
}  // namespace qv::backend

namespace qv::backend::leagues {

// sendOrgAnnouncement {orgId, title, body, announcementId?} -> {recipientCount}.
// An admin of an active league sends a title (1 to 80 characters trimmed)
// and a message (1 to 2000); with announcementId, one of the league's drafts
// goes out under its own id. In one commit: the announcement as sent, a copy
// in teams/{teamId}/leagueAnnouncements for every team whose orgId is the
// league, and the activity entry. Then each member of those teams (counted
// once, however many of them they are on) whose announcement pushes are on
// gets a push. recipientCount is how many people the teams hold.
platform::async::Task<QVariantMap> sendOrgAnnouncement(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
