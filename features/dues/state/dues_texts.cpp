/*
 * Picks the wording for shares, member balances and whole ledgers, and groups coming installments
 * by day. The amounts, statuses and next dates come from the ledger helpers; the code here chooses
 * between phrases and formats the figures. Labels start from a status and then narrow down by
 * plan, payments and dates, while the longer messages collect lines in a list and join them at the
 * end. A member's reminder takes its line for each owing share from the same function that callers
 * can use alone. Where there is nothing to say, the result is mostly an empty string, so callers
 * can test for that.
 */
#include "features/dues/state/dues_texts.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "features/dues/models/cents.h"

namespace qv::dues {

namespace {

using core::formatCents;

// Only a request without a plan and without any payment can be described by days alone. Once 1000
// of 4000 cents is paid, the label has to name the amount that remains instead.
bool isSimpleUnpaid(const RequestShare& share) {
  return !hasInstallmentPlan(share.request) && sharePaidCents(share) == 0;
}

// The date is read from the next unpaid installment even when the request has no plan, so both
// kinds of request share one lookup.
QString dueLabel(const RequestShare& share) {
  const std::optional<InstallmentShare> next = nextUnpaidInstallment(share);
  const bool dated = next && next->dueDate;
  if (isSimpleUnpaid(share)) {
    if (!dated) return QStringLiteral("DUE");
    const int days = core::daysFromToday(*next->dueDate, share.now);
    // A due time later on the current day still counts as 0 days: at noon on Apr 10, 23:00 that
    // day reads as today, and Apr 15 gives 5.
    if (days == 0) return QStringLiteral("DUE TODAY");
    if (days == 1) return QStringLiteral("DUE TOMORROW");
    return QStringLiteral("DUE IN %1 DAYS").arg(days);
  }
  if (!dated) return formatCents(shareOwedCents(share)) + QStringLiteral(" LEFT");
  // Shows what is left of the installment, not its full size: 2500 cents with 1000 already paid
  // gives $15.
  return QStringLiteral("NEXT ") + formatCents(next->unpaidCents()) + QStringLiteral(" · ") +
         core::formatMonthDayUpper(*next->dueDate);
}

// Counts days for a simple unpaid share and falls back to the overdue amount for plans and part
// payments, where a day count would hide how much is late.
QString lateLabel(const RequestShare& share) {
  const std::optional<InstallmentShare> overdue = firstOverdueInstallment(share);
  if (isSimpleUnpaid(share) && overdue && overdue->dueDate) {
    // Past dates give a negative day difference, so the sign is flipped: Apr 7 seen from Apr 10 is
    // -3, hence 3 days late.
    const int lateness = -core::daysFromToday(*overdue->dueDate, share.now);
    // A due time earlier today is already overdue but 0 days back, so no number is shown.
    if (lateness <= 0) return QStringLiteral("LATE");
    if (lateness == 1) return QStringLiteral("1 DAY LATE");
    return QStringLiteral("%1 DAYS LATE").arg(lateness);
  }
  return formatCents(shareOverdueCents(share)) + QStringLiteral(" OVERDUE");
}

// Begins with a space so that it can be appended directly to an amount, and vanishes when nothing
// is overdue.
QString overduePart(qint64 overdueCents) {
  return overdueCents >= 1 ? QStringLiteral(" (") + formatCents(overdueCents) + QStringLiteral(" overdue)") : QString();
}

// A member without shares owes nothing either, so the first test keeps members who were never
// billed off the paid-up list.
bool isPaidUp(const MemberBalance& member) {
  return !member.shares.empty() && memberOwedCents(member) == 0 && !member.isFormer;
}

}  // namespace

QString shareStatusLabel(const RequestShare& share) {
  switch (shareStatus(share)) {
    case DuesStatus::paid: {
      // Waived shares also arrive with the paid status, so this must be checked before looking for
      // a payment date.
      if (isShareWaived(share)) return QStringLiteral("WAIVED");
      const std::optional<core::DateTime> paidAt = lastPaidAt(share);
      // A share can be marked as paid without a dated entry; the label then stands without a day.
      if (!paidAt) return QStringLiteral("PAID");
      return QStringLiteral("PAID ") + core::formatMonthDayUpper(*paidAt);
    }
    case DuesStatus::due: return dueLabel(share);
    case DuesStatus::late: return lateLabel(share);
    case DuesStatus::notSent: break;
  }
  return {};
}

QString memberStatusLabel(const MemberBalance& member) {
  switch (memberDuesStatus(member)) {
    case DuesStatus::late: return formatCents(memberOverdueCents(member)) + QStringLiteral(" OVERDUE");
    case DuesStatus::notSent: return QStringLiteral("NOTHING BILLED");
    case DuesStatus::paid: {
      // all_of is true for an empty list, so this relies on members without shares having the
      // notSent status. One share that was really paid is enough to make the label "PAID UP".
      const bool allWaived = std::all_of(member.shares.begin(), member.shares.end(), isShareWaived);
      return allWaived ? QStringLiteral("WAIVED") : QStringLiteral("PAID UP");
    }
    case DuesStatus::due: {
      const std::optional<ShareInstallment> next = nextDueInstallment(member);
      if (next && next->installment.dueDate) {
        return QStringLiteral("NEXT ") + formatCents(next->installment.unpaidCents()) + QStringLiteral(" · ") +
               core::formatMonthDayUpper(*next->installment.dueDate);
      }
      return formatCents(memberOwedCents(member)) + QStringLiteral(" LEFT");
    }
  }
  return {};
}

QString ledgerSummaryText(const TeamLedger& ledger, const QString& teamName) {
  QStringList lines{teamName + QStringLiteral(" dues · ") + core::formatMonthDay(ledger.now)};
  const std::vector<MemberBalance> owing = owingMembers(ledger);
  if (owing.empty()) lines << QStringLiteral("Everyone is paid up.");
  for (const MemberBalance& member : owing) {
    QString line = member.name + QStringLiteral(": ") + formatCents(memberOwedCents(member));
    const qint64 overdue = memberOverdueCents(member);
    // Overdue money takes the place of the next date. A member owing $60 with $20 overdue gets
    // only "($20 overdue)", even if the other $40 has a due date.
    if (overdue >= 1) {
      line += overduePart(overdue);
    } else if (const std::optional<ShareInstallment> next = nextDueInstallment(member);
               next && next->installment.dueDate) {
      line += QStringLiteral(", next ") + formatCents(next->installment.unpaidCents()) + QStringLiteral(" due ") +
              core::formatMonthDay(*next->installment.dueDate);
    }
    lines << line;
  }
  QStringList paidUp;
  for (const MemberBalance& member : ledger.members) {
    if (isPaidUp(member)) paidUp << member.name;
  }
  if (!paidUp.isEmpty()) lines << QStringLiteral("Paid up: ") + paidUp.join(QStringLiteral(", "));
  // These totals span the whole ledger, not just the members listed above, so they can't be
  // checked by adding up the lines.
  lines << QStringLiteral("Collected ") + formatCents(ledgerPaidCents(ledger)) + QStringLiteral(" of ") +
               formatCents(ledgerBilledCents(ledger)) + QLatin1Char('.');
  return lines.join(QLatin1Char('\n'));
}

QString memberReminderMessage(const MemberBalance& member, const QString& teamName) {
  const QString first = firstNameOf(member.name);
  const qint64 owed = memberOwedCents(member);
  // Money unpaid on closed requests is not part of the owed figure, so a member with only such
  // debts gets the thank-you message.
  if (owed == 0) {
    return QStringLiteral("Hey ") + first + QStringLiteral(" - you're all paid up for ") + teamName +
           QStringLiteral(". Thanks!");
  }
  QStringList lines{QStringLiteral("Hey ") + first + QStringLiteral(" - quick dues update for ") + teamName +
                    QLatin1Char(':')};
  for (const RequestShare& share : memberOwingShares(member))
    lines << QStringLiteral("• ") + share.request.title + QStringLiteral(": ") + shareReminderLine(share);
  lines << QStringLiteral("Total owed: ") + formatCents(owed) + overduePart(memberOverdueCents(member)) +
               QLatin1Char('.');
  return lines.join(QLatin1Char('\n'));
}

// Gives the payment state first, then at most one of the overdue amount or the next dated amount.
// With 1500 of 4000 cents paid and the rest due May 1 it reads "$15 of $40 paid, $25 due May 1".
QString shareReminderLine(const RequestShare& share) {
  QStringList parts;
  const qint64 paid = sharePaidCents(share);
  if (paid < 1) {
    parts << formatCents(shareOwedCents(share)) + QStringLiteral(" owed");
  } else {
    parts << formatCents(paid) + QStringLiteral(" of ") + formatCents(shareDueCents(share)) + QStringLiteral(" paid");
  }
  const qint64 overdue = shareOverdueCents(share);
  if (overdue >= 1) {
    parts << formatCents(overdue) + QStringLiteral(" overdue");
  } else if (const std::optional<InstallmentShare> next = nextUnpaidInstallment(share); next && next->dueDate) {
    parts << formatCents(next->unpaidCents()) + QStringLiteral(" due ") + core::formatMonthDay(*next->dueDate);
  }
  return parts.join(QStringLiteral(", "));
}

QString remindedAnnouncement(int remindedCount) {
  if (remindedCount < 1) return QStringLiteral("Nobody owes anything right now.");
  return QStringLiteral("Reminded %1 %2.").arg(remindedCount).arg(remindedCount == 1 ? "player" : "players");
}

QString firstNameOf(const QString& name) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  // Splitting an empty string would yield one empty word; skipping empty parts makes a blank name
  // give an empty list, which the next line handles.
  const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
  return words.isEmpty() ? QString() : words.front();
}

std::optional<QString> entryMarkerLabel(const QString& markedBy, const QString& shownUid,
                                        const std::optional<QString>& signedInUid, const TeamLedger& ledger) {
  // Comes before the "you" test, so members looking at entries they recorded themselves see no
  // marker.
  if (markedBy == shownUid) return std::nullopt;
  // An empty optional never equals a string, so nobody is "you" without a signed-in user.
  if (signedInUid == markedBy) return QStringLiteral("you");
  const MemberBalance* marker = memberBalanceFor(ledger, markedBy);
  return marker ? marker->name : kFormerPlayerName;
}

std::vector<UpcomingDue> upcomingDues(const TeamLedger& ledger, int limit) {
  struct Day {
    qint64 amountCents = 0;
    // A set, so a player with two installments on the same day is counted once.
    QSet<QString> players;
    QStringList titles;
  };
  // The map keeps its dates sorted, which is what lets the loop below stop after the earliest
  // `limit` days.
  std::map<QDate, Day> days;
  for (const MemberBalance& member : ledger.members) {
    for (const RequestShare& share : member.shares) {
      if (share.request.isClosed()) continue;
      for (const InstallmentShare& installment : share.installments) {
        if (installment.appliedCents >= installment.amountCents || !installment.dueDate) continue;
        // Compares moments, not days: something due later today is included, something due exactly
        // now is not.
        if (!(*installment.dueDate > ledger.now)) continue;
        // Keyed by local date, so different hours of one day merge; the first use of a date
        // creates a zeroed entry.
        Day& day = days[installment.dueDate->localDate()];
        day.amountCents = saturatingAddCents(day.amountCents, installment.unpaidCents());
        day.players.insert(member.uid);
        if (!day.titles.contains(share.request.title)) day.titles << share.request.title;
      }
    }
  }
  std::vector<UpcomingDue> upcoming;
  for (const auto& [date, day] : days) {
    // Checked before adding, so a limit of 0 or less returns an empty list.
    if (static_cast<int>(upcoming.size()) >= limit) break;
    upcoming.push_back({.date = core::DateTime::fromQDateTime(QDateTime(date, QTime(0, 0))),
                        .amountCents = day.amountCents,
                        .playerCount = static_cast<int>(day.players.size()),
                        .requestTitles = day.titles});
  }
  return upcoming;
}

QString requestAmountSummary(const PaymentRequest& request) {
  QString summary = formatCents(request.amountCents) + QStringLiteral(" per player");
  const QList<PaymentInstallment>& plan = request.installments;
  // A single installment is treated like no plan, and the request's own due date is shown.
  if (plan.size() < 2) {
    if (request.dueDate) summary += QStringLiteral(" · due ") + core::formatMonthDay(*request.dueDate);
    return summary;
  }
  summary += QStringLiteral(" · %1 payments").arg(plan.size());
  // The plan has at least two entries here, so front() is valid. Payments of 20, 20 and 20 dollars
  // add " of $20"; 25, 25 and 10 leave it out.
  const bool alike = std::all_of(plan.begin(), plan.end(), [&plan](const PaymentInstallment& installment) {
    return installment.amountCents == plan.front().amountCents;
  });
  if (alike) summary += QStringLiteral(" of ") + formatCents(plan.front().amountCents);
  return summary;
}

QString unpaidOnClosedTag(const MemberBalance& member) {
  const qint64 unpaid = memberUnpaidOnClosedCents(member);
  return unpaid > 0 ? QStringLiteral("+") + core::formatCents(unpaid) + QStringLiteral(" CLOSED") : QString();
}

QString unpaidOnClosedSentence(const MemberBalance& member) {
  const qint64 unpaid = memberUnpaidOnClosedCents(member);
  if (unpaid < 1) return QString();
  return QStringLiteral("Not counted above: ") + core::formatCents(unpaid) +
         QStringLiteral(" still unpaid on closed requests.");
}

QString lastRemindedSentence(const MemberBalance& member) {
  std::optional<core::DateTime> last;
  for (const RequestShare& share : member.shares) {
    const std::optional<core::DateTime>& at = share.payment.remindedAt;
    // Keeps the latest reminder over all shares; `!last` lets the first one in before there is
    // anything to compare.
    if (at && (!last || *at > *last)) last = at;
  }
  if (!last) return QString();
  return QStringLiteral("Last reminded ") + core::formatMonthDay(*last) + QStringLiteral(", ") +
         core::formatTimeOfDay(*last) + QStringLiteral(".");
}

}  // namespace qv::dues
