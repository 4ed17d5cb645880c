#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

#include "core/records/enum_names.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/organization.h"

namespace qv::app {

// The router's sign-in state. It starts unknown and, once it has resolved,
// never returns there.
QV_ENUM(UserState, unknown, signedIn, signedOut);

// Everything one evaluation of the redirect rules decides from, gathered
// fresh for every navigation.
struct RedirectInput {
  QString location;  // path and query, as asked for
  UserState userState = UserState::unknown;
  QMap<QString, QString> pathParameters;
  // The signed-in user's latest document, if one has arrived.
  std::optional<accounts::FirestoreUser> user;
  // The user's leagues; absent until fetched.
  std::optional<std::vector<leagues::Organization>> organizations;
  std::optional<QString> lastViewedTeamId;
  std::optional<QString> lastViewedLeagueId;
  bool lastViewedWasTeam = false;
  std::optional<QString> pendingInviteLocation;
  // A signed-in new account that still has to confirm its age: it counts as
  // signed out, and only the pages that show the age gate let it stay.
  bool ageGatePending = false;

  RedirectInput withOrganizations(std::vector<leagues::Organization> fetched) const;
};

}  // namespace qv::app
