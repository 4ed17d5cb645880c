#include "backend/leagues/league_rules.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <exception>
#include <optional>

#include "backend/core/request_time.h"
#include "backend/core/text_limits.h"
#include "core/records/record.h"
#include "features/leagues/models/announcement_rules.h"
#include "features/leagues/models/league_role.h"
#include "features/leagues/models/org_admin.h"
#include "features/leagues/models/org_announcement.h"
#include "features/leagues/models/org_division.h"
#include "features/leagues/models/organization.h"
#include "features/leagues/models/team_league_announcement.h"
#include "features/teams/models/team_member.h"
#include "platform/docdb/rules.h"

namespace qv::backend::leagues {

namespace {

namespace docdb = platform::docdb;
using docdb::Access;
using docdb::AccessRequest;
using qv::leagues::OrgAdmin;
using qv::leagues::Organization;
using qv::leagues::OrgAnnouncement;
using qv::leagues::OrgAnnouncementStatus;
using qv::leagues::OrgDivision;
using qv::leagues::OrgStatus;

const QString kLeague = QStringLiteral("organizations/{orgId}");
const QString kAdmin = kLeague + QStringLiteral("/admins/{uid}");
const QString kAnnouncement = kLeague + QStringLiteral("/announcements/{announcementId}");
const QString kDivision = kLeague + QStringLiteral("/divisions/{divisionId}");
const QString kDelivered = QStringLiteral("teams/{teamId}/%1/{announcementId}")
                               .arg(QLatin1String(qv::leagues::kTeamLeagueAnnouncementsCollection));
// Read by admins only; written only by the backend.
const QStringList kAdminReadOnly{
    kLeague + QStringLiteral("/auditLog/{entryId}"),
    kLeague + QStringLiteral("/pendingInvites/{inviteId}"),
};
// What the league's pages show every viewer (its schedule, results,
// standings and brackets): read by whoever may read the league; written
// only by the backend.
const QStringList kViewerReadOnly{
    kLeague + QStringLiteral("/seasons/{seasonId}"),
    kLeague + QStringLiteral("/games/{gameId}"),
    kLeague + QStringLiteral("/brackets/{bracketId}"),
};

const QSet<QString> kSettingsKeys{"name", "sport", "timezone", "colorHex"};
constexpr qsizetype kMaxNameLength = 50;
const QSet<QString> kDraftKeys{"title", "body"};

template <class R>
std::optional<R> readAs(const docdb::Map* data) {
  if (!data) return std::nullopt;
  try {
    return core::fromData<R>(*data);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool sameField(const docdb::Map& a, const docdb::Map& b, const QString& key) {
  const auto left = a.find(key);
  const auto right = b.find(key);
  if (left == a.end() || right == b.end()) return left == a.end() && right == b.end();
  return left->second == right->second;
}

QSet<QString> changedKeys(const docdb::Map* before, const docdb::Map& after) {
  QSet<QString> keys;
  for (const auto& [key, value] : after) {
    if (!before || !sameField(*before, after, key)) keys.insert(key);
  }
  if (before) {
    for (const auto& [key, value] : *before) {
      if (!after.contains(key)) keys.insert(key);
    }
  }
  return keys;
}

QString orgIdOf(const AccessRequest& request) { return request.params.value(QStringLiteral("orgId")); }

std::optional<Organization> storedLeague(const AccessRequest& request) {
  const std::optional<docdb::Map> league = request.document(QStringLiteral("organizations/%1").arg(orgIdOf(request)));
  return league ? readAs<Organization>(&*league) : std::nullopt;
}

bool isLeagueAdmin(const AccessRequest& request) {
  return qv::leagues::leagueRoleOf(orgIdOf(request), request.uid, request.lookup) != qv::leagues::LeagueRole::none;
}

bool isActiveLeagueAdmin(const AccessRequest& request) {
  const std::optional<Organization> league = storedLeague(request);
  return league && league->status == OrgStatus::active && isLeagueAdmin(request);
}

bool isMemberOfItsTeams(const AccessRequest& request, const Organization& league) {
  for (const QString& teamId : league.teamIds) {
    if (teamId.isEmpty() || teamId.contains(u'/') || teamId == QLatin1String(".") || teamId == QLatin1String(".."))
      continue;
    if (request.document(QStringLiteral("teams/%1/members/%2").arg(teamId, *request.uid))) return true;
  }
  return false;
}

bool mayView(const AccessRequest& request, const std::optional<Organization>& league) {
  if (!request.uid || !league) return false;
  return isOrgOwner(*league, request.uid) || isLeagueAdmin(request) || isMemberOfItsTeams(request, *league);
}

// Decided on the document itself, so a query sees exactly the leagues the
// caller may read one by one.
bool mayReadLeague(const AccessRequest& request) { return mayView(request, readAs<Organization>(request.stored)); }

// The league's own pages below it: decided from the stored league, so a
// query of its games is allowed or refused as a whole.
bool mayViewLeaguePages(const AccessRequest& request) { return request.uid && mayView(request, storedLeague(request)); }

bool isSignedIn(const AccessRequest& request) { return request.uid.has_value(); }

bool isOwnAdminRecord(const AccessRequest& request) {
  return request.uid && *request.uid == request.params.value(QStringLiteral("uid"));
}

bool mayReadAdmin(const AccessRequest& request) { return isOwnAdminRecord(request) || isLeagueAdmin(request); }

// A changed name or colour keeps the form creating a league gives it; a
// time zone is one the zone database knows.
bool mayChangeSettings(const AccessRequest& request) {
  if (!request.stored || !request.incoming || !isActiveLeagueAdmin(request)) return false;
  const QSet<QString> changed = changedKeys(request.stored, *request.incoming);
  if (!kSettingsKeys.contains(changed)) return false;
  const std::optional<Organization> after = readAs<Organization>(request.incoming);
  if (!after || after->name.trimmed().isEmpty()) return false;
  if (changed.contains(QStringLiteral("name")) && after->name.size() > kMaxNameLength) return false;
  if (changed.contains(QStringLiteral("timezone")) &&
      (after->timezone.size() > kMaxShortTextLength || !QTimeZone::isTimeZoneIdAvailable(after->timezone.toUtf8())))
    return false;
  static const QRegularExpression kColor(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
  return !changed.contains(QStringLiteral("colorHex")) || kColor.match(after->colorHex).hasMatch();
}

bool isDraft(const docdb::Map* data) {
  const std::optional<OrgAnnouncement> announcement = readAs<OrgAnnouncement>(data);
  return announcement && announcement->status == OrgAnnouncementStatus::draft;
}

// Within the editor's limits: a title of 1 to 80 characters and a message of
// 1 to 2000, trimmed.
bool fitsEditor(const OrgAnnouncement& draft) {
  return qv::leagues::canSubmitAnnouncement(draft.title, draft.body) &&
         fitsLength(draft.title, qv::leagues::kAnnouncementTitleMaxLength) &&
         fitsLength(draft.body, qv::leagues::kAnnouncementBodyMaxLength);
}

// The name the server has for the caller: their account's, none when it
// has none.
std::optional<QString> storedNameOfCaller(const AccessRequest& request) {
  const std::optional<docdb::Map> user = request.document(QStringLiteral("users/") + *request.uid);
  if (!user) return std::nullopt;
  const auto name = user->find(QStringLiteral("displayName"));
  if (name == user->end() || name->second.type() != docdb::ValueType::String) return std::nullopt;
  return name->second.toString();
}

// A new draft is the caller's own under their true name, dated now, unsent
// and reaching nobody yet, on an active league.
bool mayCreateDraft(const AccessRequest& request) {
  if (!isActiveLeagueAdmin(request)) return false;
  const std::optional<OrgAnnouncement> draft = readAs<OrgAnnouncement>(request.incoming);
  return draft && draft->status == OrgAnnouncementStatus::draft && draft->createdBy == *request.uid && !draft->sentAt &&
         draft->recipientCount == 0 && fitsEditor(*draft) && draft->createdByName == storedNameOfCaller(request) &&
         isNearRequestTime(request.incoming, QStringLiteral("createdAt"), request);
}

bool isOwnDraft(const AccessRequest& request) {
  const std::optional<OrgAnnouncement> draft = readAs<OrgAnnouncement>(request.stored);
  return request.uid && draft && draft->status == OrgAnnouncementStatus::draft && draft->createdBy == *request.uid;
}

// Only its author edits a draft, while the league is active.
bool mayEditDraft(const AccessRequest& request) {
  if (!request.incoming || !isOwnDraft(request) || !isDraft(request.incoming) ||
      !kDraftKeys.contains(changedKeys(request.stored, *request.incoming)))
    return false;
  const std::optional<OrgAnnouncement> after = readAs<OrgAnnouncement>(request.incoming);
  return after && fitsEditor(*after) && isActiveLeagueAdmin(request);
}

// Sent announcements stay; any admin of the active league clears a draft.
bool mayDeleteDraft(const AccessRequest& request) { return isDraft(request.stored) && isActiveLeagueAdmin(request); }

// A division holds only the league's own teams: every team it gains must be
// one of the league's (a team it keeps may have left the league since).
bool gainsOnlyOwnTeams(const AccessRequest& request, const OrgDivision& division) {
  const std::optional<Organization> league = storedLeague(request);
  if (!league) return false;
  const std::optional<OrgDivision> before = readAs<OrgDivision>(request.stored);
  for (const QString& teamId : division.teamIds) {
    const bool kept = before && before->teamIds.contains(teamId);
    if (!kept && !league->teamIds.contains(teamId)) return false;
  }
  return true;
}

// A team is filed in one division of a season: none it gains may be in
// another division of that season already, nor listed twice.
bool filesEachTeamOnce(const AccessRequest& request, const OrgDivision& division) {
  if (QSet<QString>(division.teamIds.begin(), division.teamIds.end()).size() != division.teamIds.size()) return false;
  const std::optional<OrgDivision> before = readAs<OrgDivision>(request.stored);
  QStringList gained;
  for (const QString& teamId : division.teamIds) {
    if (!before || !before->teamIds.contains(teamId)) gained << teamId;
  }
  if (gained.isEmpty()) return true;
  const QString divisions = QStringLiteral("organizations/%1/divisions").arg(request.params.value("orgId"));
  for (const docdb::Map& data : request.documents(divisions)) {
    const std::optional<OrgDivision> other = readAs<OrgDivision>(&data);
    if (!other || other->seasonId != division.seasonId) continue;
    for (const QString& teamId : gained) {
      if (other->teamIds.contains(teamId)) return false;
    }
  }
  return true;
}

// A new division has a name the prompt could give (trimmed, 1 to 50
// characters) and belongs to the league's running season.
bool isNewDivisionOfThisSeason(const AccessRequest& request, const OrgDivision& division) {
  const std::optional<Organization> league = storedLeague(request);
  const QString name = division.name.trimmed();
  return league && name == division.name && !name.isEmpty() && name.size() <= kMaxNameLength &&
         league->currentSeasonId && *league->currentSeasonId == division.seasonId;
}

bool mayCreateDivision(const AccessRequest& request) {
  const std::optional<OrgDivision> division = readAs<OrgDivision>(request.incoming);
  return division && isActiveLeagueAdmin(request) && isNewDivisionOfThisSeason(request, *division) &&
         gainsOnlyOwnTeams(request, *division) && filesEachTeamOnce(request, *division);
}

bool maySetDivisionTeams(const AccessRequest& request) {
  const std::optional<OrgDivision> division = readAs<OrgDivision>(request.incoming);
  return request.stored && division &&
         changedKeys(request.stored, *request.incoming) == QSet<QString>{QStringLiteral("teamIds")} &&
         isActiveLeagueAdmin(request) && gainsOnlyOwnTeams(request, *division) && filesEachTeamOnce(request, *division);
}

// A team's members see what its league sent it, and so do the admins of
// the league the team is in (the team's pages through the league).
bool mayReadDelivered(const AccessRequest& request) {
  if (!request.uid) return false;
  const QString teamId = request.params.value(QStringLiteral("teamId"));
  const std::optional<docdb::Map> member =
      request.document(QStringLiteral("teams/%1/members/%2").arg(teamId, *request.uid));
  const std::optional<qv::teams::TeamMember> record = member ? readAs<qv::teams::TeamMember>(&*member) : std::nullopt;
  if (record && record->uid == *request.uid) return true;
  const std::optional<docdb::Map> team = request.document(QStringLiteral("teams/%1").arg(teamId));
  if (!team) return false;
  const auto orgId = team->find(QStringLiteral("orgId"));
  if (orgId == team->end() || orgId->second.type() != docdb::ValueType::String) return false;
  return qv::leagues::leagueRoleOf(orgId->second.toString(), request.uid, request.lookup) !=
         qv::leagues::LeagueRole::none;
}

}  // namespace

void addLeagueRules(docdb::Rules& rules) {
  // My leagues is one "in" query over the league documents; it sees only
  // the leagues the caller may read.
  rules.allow(kLeague, {Access::Get}, mayReadLeague);
  rules.allowList(kLeague, isSignedIn, mayReadLeague);
  rules.allow(kLeague, {Access::Update}, mayChangeSettings);

  rules.allow(kAdmin, {Access::Get}, mayReadAdmin);
  rules.allowList(kAdmin, isLeagueAdmin, nullptr);

  rules.allowReads(kAnnouncement, isLeagueAdmin);
  rules.allow(kAnnouncement, {Access::Create}, mayCreateDraft);
  rules.allow(kAnnouncement, {Access::Update}, mayEditDraft);
  rules.allow(kAnnouncement, {Access::Delete}, mayDeleteDraft);

  rules.allowReads(kDivision, isLeagueAdmin);
  rules.allow(kDivision, {Access::Create}, mayCreateDivision);
  rules.allow(kDivision, {Access::Update}, maySetDivisionTeams);

  for (const QString& pattern : kAdminReadOnly) rules.allowReads(pattern, isLeagueAdmin);
  for (const QString& pattern : kViewerReadOnly) rules.allowReads(pattern, mayViewLeaguePages);

  // Written only by sendOrgAnnouncement.
  rules.allowReads(kDelivered, mayReadDelivered);
}

}  // namespace qv::backend::leagues
