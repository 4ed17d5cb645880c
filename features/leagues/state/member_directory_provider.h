#pragma once

#include <QString>
#include <vector>

#include "features/leagues/models/directory_member.h"
#include "platform/async/task.h"
#include "platform/state/providers.h"

namespace qv::leagues {

platform::async::Task<std::vector<DirectoryMember>> orgMemberDirectoryOf(platform::state::Ref& ref, QString orgId);

// Every member of every team of the league, once per team, with the
// e-mails their user documents hold, sorted by name ignoring case. Computed
// again when the league's teams change; the members and e-mails are read
// once a computation. A league without teams reads nothing more; a failed
// members read fails the whole directory.
extern const platform::state::FutureProvider<std::vector<DirectoryMember>>::Family<QString> orgMemberDirectoryProvider;

}  // namespace qv::leagues
