#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/team_ledger.h"

// The dues' short status labels and the plain-text messages staff paste
// into chats and texts. Days count from the ledger's moment.
namespace qv::dues {

// "WAIVED", "PAID MAY 1", "DUE TOMORROW", "NEXT $25 · MAY 1", "$40 OVERDUE", "3 DAYS LATE" …
QString shareStatusLabel(const RequestShare& share);
// "PAID UP", "WAIVED", "NOTHING BILLED", "NEXT $25 · MAY 1", "$75 LEFT", "$40 OVERDUE".
QString memberStatusLabel(const MemberBalance& member);
// The balances summary for the team chat, several lines.
QString ledgerSummaryText(const TeamLedger& ledger, const QString& teamName);
// One member's dues message for a text, several lines.
QString memberReminderMessage(const MemberBalance& member, const QString& teamName);
// What a member's billed and paid figures hold beyond what they owe: money
// still unpaid on closed requests. "+$10 CLOSED" under a table's owed figure,
// a sentence under a sheet's figures; both empty when nothing is unpaid.
QString unpaidOnClosedTag(const MemberBalance& member);
QString unpaidOnClosedSentence(const MemberBalance& member);
// "Last reminded Mar 7, 7:05 PM." from the member's records; empty when the
// backend never reminded the member this season.
QString lastRemindedSentence(const MemberBalance& member);
// "$15 of $40 paid, $25 due May 1", "$40 owed, $40 overdue".
QString shareReminderLine(const RequestShare& share);
// The first word of a trimmed name ("" for an empty one).
QString firstNameOf(const QString& name);
// Who recorded an entry, as a member's history shows it: none for the member
// shown, "you" for the signed-in user, else the marker's ledger name or
// "Former player".
std::optional<QString> entryMarkerLabel(const QString& markedBy, const QString& shownUid,
                                        const std::optional<QString>& signedInUid, const TeamLedger& ledger);

// "$40 per player · due Mar 5", "$60 per player · 3 payments of $20" (the
// " of" part only when every payment is the same).
QString requestAmountSummary(const PaymentRequest& request);

// What a screen says after reminding: "Reminded 2 players.", or "Nobody owes
// anything right now." when nobody was reminded.
QString remindedAnnouncement(int remindedCount);
// What a failed reminder is reported with.
inline const QString kRemindFailedText = QStringLiteral("Couldn't send reminders");

// One day of "Coming up": what falls due on it.
struct UpcomingDue {
  core::DateTime date;  // the day at local midnight
  qint64 amountCents = 0;
  int playerCount = 0;
  QStringList requestTitles;

  bool operator==(const UpcomingDue&) const = default;
};
// The first `limit` days after the ledger's moment with unpaid installments
// due on open requests.
std::vector<UpcomingDue> upcomingDues(const TeamLedger& ledger, int limit = 3);

}  // namespace qv::dues
