#pragma once

// The flat-cost benchmark's actions over the real quorvale-backend on
// loopback: each member of the measured team signed in on an app of their
// own, writing through the app's repositories and callables and reading
// through the access rules.

#include <QString>
#include <QStringList>

#include "bench/scale/flat_data.h"

namespace qv::bench::flat {

// Medians in milliseconds, -1 for an action that timed out.
struct RemoteFigures {
  double message = 0;            // a member's message reaching the 20 members' newest-30 lists
  double answer = 0;             // a member's answer to the next event reaching the admin's answers (Team HQ's figures)
  double vote = 0;               // a member's vote reaching the admin's poll counts
  double payment = 0;            // a payment the admin records reaching the request's collected figure
  double result = 0;             // a league result the admin records reaching the admin's standings
  double residentMegabytes = 0;  // the idle server, before any app connects
  double anonymousMegabytes = 0;  // of it, the heap's and stacks' (not the mapped store file)
};

// Signs up the measured team's members on a server over the empty folder;
// their uids, the first the team's admin.
QStringList signUpMembers(const QString& folder);

// The real server over the built folder, its members signed in.
RemoteFigures measureRemote(const DataSet& data, int rounds, const QString& folder);

}  // namespace qv::bench::flat
