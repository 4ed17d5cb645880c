/*
 * Holds the fixed table of seeded accounts and derives their texts and addresses from it. An
 * account's key ties the parts together: it selects the wording that takes invite codes and forms
 * the local part of the e-mail address. Renaming a key in the table therefore means renaming it in
 * the wording map too, or the account falls back to its plain subtitle.
 */
#include "features/accounts/models/seed_accounts.h"

#include <map>

namespace qv::accounts {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Rows of one scenario stand together; a new row belongs with its group.
const std::vector<SeedAccount>& seedAccounts() {
  static const std::vector<SeedAccount> accounts{
      {"fresh", "Fern Whitlock", "No teams", "Accounts"},
      {"admin", "Ada Brennan", "Admin · Northside", "Role matrix"},
      {"coach", "Colm Varga", "Coach · Northside", "Role matrix"},
      {"captain", "Cara Lindqvist", "Captain · Northside", "Role matrix"},
      {"player", "Pia Okafor", "Player · Northside", "Role matrix"},
      {"outsider", "Otis Marlowe", "No teams", "Role matrix"},
      {"org-owner", "Oriel Haddad", "Owner · Metro", "Leagues"},
      {"org-admin", "Abel Strand", "Admin · Metro", "Leagues"},
      {"org-admin2", "Alma Quist", "Admin · Metro", "Leagues"},
      {"rival-admin", "Rhys Delacroix", "Owner · Rival", "Leagues"},
      {"inviter", "Ines Farrow", "Admin · Riverside Otters + league", "Invites"},
      {"invitee", "Ivo Pellegrini", "Invite codes: one valid, one expired", "Invites"},
      {"coadmin", "Coral Mbeki", "Invite code for the admin role", "Invites"},
      {"claimer", "Clem Ostrowski", "Joined via a claimed invite code", "Invites"},
      {"league-invitee", "Lena Vasquez", "League admin invite code", "Invites"},
      {"captain-invitee", "Cato Yilmaz", "League captain invite code", "Invites"},
      {"remover", "Remy Achterberg", "Admin · Westend", "Data bugs"},
      {"kicked", "Kit Harrow", "Stale teamIds", "Data bugs"},
      {"mgmt-promoter", "Pru Castellan", "Admin · Harborline Kestrels", "Management"},
      {"mgmt-promotable", "Milo Rask", "Player · Harborline Kestrels", "Management"},
      {"mgmt-evictor", "Eve Lindgren", "Admin · Foxglove Rovers", "Management"},
      {"mgmt-evicted", "Ezra Poole", "Player · Foxglove Rovers", "Management"},
      {"mgmt-sole-admin", "Sol Amari", "Only admin · Driftwood Union", "Management"},
      {"mgmt-admin-a", "Ari Novak", "One of two admins · Cinder Athletic", "Management"},
      {"mgmt-admin-b", "Bea Novak", "One of two admins · Cinder Athletic", "Management"},
      {"mgmt-resend-old", "Ren Holloway", "Invite code · original email", "Management"},
      {"mgmt-resend-new", "Rae Holloway", "Same invite code · resent-to email", "Management"},
      {"mgmt-transfer-owner", "Tova Brandt", "Owner · Sable Valley League", "Management"},
      {"mgmt-transfer-admin", "Teo Brandt", "Admin · Sable Valley League", "Management"},
      {"mgmt-removal-owner", "Rosa Keane", "Owner · Copper Creek League", "Management"},
      {"mgmt-removal-admin-a", "Rafe Dunmore", "Admin · Copper Creek League", "Management"},
      {"mgmt-removal-admin-b", "Rina Dunmore", "Admin · Copper Creek League", "Management"},
      {"mgmt-archive-owner", "Wren Ashby", "Owner · Wraithmoor League", "Management"},
      {"treasurer", "Tess Merriman", "Admin · Harbor Hawks", "Dues"},
      {"payer", "Paz Delgado", "Paid everything", "Dues"},
      {"partial", "Perry Quinlan", "Owes jerseys", "Dues"},
      {"slacker", "Sid Lacombe", "Overdue", "Dues"},
  };
  return accounts;
}

// For "invitee" with the codes AB and CD the result is "Invite codes: AB valid, CD expired". With
// one code for its two placeholders it is the plain subtitle, so a half-filled pattern never
// shows.
QString seedAccountSubtitle(const SeedAccount& account, const QStringList& codes) {
  // One placeholder per code the seed makes for the account.
  static const std::map<QString, QString> withCodes{
      {"invitee", "Invite codes: %1 valid, %2 expired"},
      {"coadmin", "Admin invite code %1"},
      {"claimer", "Joined via %1"},
      {"league-invitee", "League admin invite code %1"},
      {"captain-invitee", "League captain invite code %1"},
      {"mgmt-resend-old", "Invite code %1 · original email"},
      {"mgmt-resend-new", "Invite code %1 · resent-to email"},
  };
  const auto pattern = withCodes.find(account.key);
  // Counting percent signs counts placeholders only while each pattern uses them for nothing else;
  // a literal percent sign in a wording would make the numbers differ.
  if (pattern == withCodes.end() || codes.size() != pattern->second.count(QLatin1Char('%'))) return account.subtitle;
  QString text = pattern->second;
  // Each arg call fills the lowest numbered placeholder left, so the first code goes to %1 and the
  // next to %2.
  for (const QString& code : codes) text = text.arg(code);
  return text;
}

// The number is not padded or checked against kNumberedTeammates: 1 gives "debug1".
QString numberedTeammateKey(int number) { return QStringLiteral("debug%1").arg(number); }

QString seedAccountEmail(const QString& key, const QString& mailDomain) { return key + QLatin1Char('@') + mailDomain; }

}  // namespace qv::accounts
