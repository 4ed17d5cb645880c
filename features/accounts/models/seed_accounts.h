#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::accounts {

// One account the local seed creates and the debug sign-in sheet lists.
struct SeedAccount {
  QString key;          // the local part of its e-mail address
  QString displayName;  // a fictional person
  QString subtitle;     // what the account is set up as
  QString scenario;     // the group it was seeded for
};

// Every seeded account, grouped by scenario in order of first appearance.
const std::vector<SeedAccount>& seedAccounts();

// The row text of an account with the invite codes the seed made for it, in
// seeding order: the codes in the account's own wording, or the plain
// subtitle for an account without codes or when they do not fit it.
QString seedAccountSubtitle(const SeedAccount& account, const QStringList& codes);

// The numbered teammates of the team with history: debug1 to debug16.
inline constexpr int kNumberedTeammates = 16;
QString numberedTeammateKey(int number);

// "<key>@<domain>": the seeded accounts' addresses, on the build's local mail
// domain.
QString seedAccountEmail(const QString& key, const QString& mailDomain);

}  // namespace qv::accounts
