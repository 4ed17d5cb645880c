#pragma once

#include <QString>
#include <optional>

namespace qv::teams {

// What getInviteInfo tells about a code: the team it leads to and its jersey
// accent (absent from an older server), the role it admits in (a TeamRole
// value name), the team's sport (a TeamSport value name), whether it can
// still be redeemed, and the address of an e-mail invite. A league's team
// code names a league instead (`leagueName`, with no team, role or sport):
// it brings a team the caller manages into that league, on the league's
// join page.
struct InviteInfo {
  std::optional<QString> accentHex;
  std::optional<QString> leagueName;
  std::optional<QString> invitedEmail;
  QString role;
  QString sport;
  QString teamName;
  bool valid = false;

  bool operator==(const InviteInfo&) const = default;
};

// What redeemInvite did: the team joined, and whether the caller already
// belonged to it (then nothing was used up).
struct JoinResult {
  bool alreadyMember = false;
  QString teamId;

  bool operator==(const JoinResult&) const = default;
};

}  // namespace qv::teams
