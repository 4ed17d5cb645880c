/*
 * Gives audit actions their wording in the activity log, marks those shown as dangerous and
 * filters entries by typed text. The filter searches the same label the log displays, so a changed
 * label also changes which searches find an entry.
 */
#include "features/leagues/models/org_audit_labels.h"

namespace qv::leagues {

QString auditActionLabel(OrgAuditAction action) {
  switch (action) {
    case OrgAuditAction::createdOrganization: return QStringLiteral("Created league");
    case OrgAuditAction::linkedTeam: return QStringLiteral("Linked team");
    case OrgAuditAction::unlinkedTeam: return QStringLiteral("Unlinked team");
    case OrgAuditAction::importedTeams: return QStringLiteral("Imported teams");
    case OrgAuditAction::sentAnnouncement: return QStringLiteral("Sent announcement");
    case OrgAuditAction::invitedAdmin: return QStringLiteral("Invited admin");
    case OrgAuditAction::removedAdmin: return QStringLiteral("Removed admin");
    case OrgAuditAction::transferredOwnership: return QStringLiteral("Transferred ownership");
    case OrgAuditAction::scheduledGame: return QStringLiteral("Scheduled game");
    case OrgAuditAction::recordedResult: return QStringLiteral("Recorded result");
    case OrgAuditAction::startedSeason: return QStringLiteral("Started season");
    case OrgAuditAction::archivedOrganization: return QStringLiteral("Archived league");
    case OrgAuditAction::assignedOverseer: return QStringLiteral("Assigned overseer");
    // Leaves the switch for the general text below. Without a default case, a compiler that checks
    // enum switches can point out a new action that has no label.
    case OrgAuditAction::unknown: break;
  }
  return QStringLiteral("Activity");
}

bool isDangerAuditAction(OrgAuditAction action) {
  return action == OrgAuditAction::unlinkedTeam || action == OrgAuditAction::removedAdmin ||
         action == OrgAuditAction::archivedOrganization;
}

bool matchesActivitySearch(const OrgAuditEntry& entry, const QString& search) {
  // Trimming only decides whether the text is blank. The needle keeps its spaces, so "bob " does
  // not find an actor named "Bob".
  if (search.trimmed().isEmpty()) return true;
  const QString needle = search.toLower();
  // A missing name becomes empty text, which cannot contain the non-blank needle, so it never
  // matches by accident.
  return entry.actorName.value_or(QString()).toLower().contains(needle) ||
         entry.targetName.value_or(QString()).toLower().contains(needle) ||
         auditActionLabel(entry.action).toLower().contains(needle);
}

}  // namespace qv::leagues
