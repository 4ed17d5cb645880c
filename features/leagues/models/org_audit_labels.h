#pragma once

#include <QString>

#include "features/leagues/models/org_audit_entry.h"

// How the league's activity log reads.
namespace qv::leagues {

QString auditActionLabel(OrgAuditAction action);
// Unlinking, removing an admin and archiving read in the danger colour.
bool isDangerAuditAction(OrgAuditAction action);
// Blank text matches all; else the text as typed, lower-cased, inside the
// actor's or target's name or the action's label.
bool matchesActivitySearch(const OrgAuditEntry& entry, const QString& search);

}  // namespace qv::leagues
