/*
 * Works out from the raw input of the new-request page what may be sent and what the page shows
 * about it. The amount is parsed from its text on each call, so the checks, the installment
 * amounts and the finished request all follow what is typed. The two free functions supply the
 * player count and the note beside the amount.
 */
#include "features/dues/views/create/create_request_form.h"

#include <QSet>

#include "core/formatting/money_format.h"
#include "features/dues/models/cents.h"
#include "features/dues/models/dues_amount.h"

namespace qv::dues {

std::optional<qint64> CreateRequestForm::amountCents() const { return parseDuesAmount(amountText); }

bool CreateRequestForm::amountValid() const {
  const std::optional<qint64> amount = amountCents();
  if (!amount || *amount < 1) return false;
  // Each payment needs at least one cent: 2 cents over 3 payments is refused, 3 cents is accepted.
  return !installments || *amount >= plan.count();
}

bool CreateRequestForm::canSubmit() const {
  if (trimmedTitle().isEmpty() || !amountValid()) return false;
  return !installments || plan.datesInOrder();
}

bool CreateRequestForm::reminderPossible() const { return installments || dueDate.has_value(); }

std::vector<qint64> CreateRequestForm::installmentAmounts() const { return plan.amounts(amountCents().value_or(0)); }

bool CreateRequestForm::installmentsCustom() const { return plan.isCustom(amountCents().value_or(0)); }

NewPaymentRequest CreateRequestForm::request(const QString& teamId, const QString& seasonId) const {
  const qint64 amount = amountCents().value_or(0);
  // The form may still hold a due date from before the switch to installments, or a reminder wish
  // with no date to go with it. Neither is passed on.
  NewPaymentRequest request{.amountCents = amount,
                            .category = category,
                            .dueDate = installments ? std::nullopt : dueDate,
                            .remindBeforeDue = reminderPossible() && remindBeforeDue,
                            .seasonId = seasonId,
                            .teamId = teamId,
                            .title = trimmedTitle()};
  if (installments) request.installments = plan.installments(amount);
  return request;
}

int billedPlayerCount(const std::vector<teams::RosterEntry>* roster, const std::vector<teams::TeamMember>* members) {
  QSet<QString> memberUids;
  if (members) {
    for (const teams::TeamMember& member : *members) memberUids.insert(member.uid);
  }
  // A set, so a player listed twice is billed once.
  QSet<QString> players;
  if (roster) {
    for (const teams::RosterEntry& entry : *roster) {
      if (!entry.managerOnly && memberUids.contains(entry.uid)) players.insert(entry.uid);
    }
  }
  // With five members and only manager-only roster entries the answer is 5. Without members it is
  // 0, whatever the roster holds.
  return players.isEmpty() ? static_cast<int>(memberUids.size()) : static_cast<int>(players.size());
}

QString requestAmountNote(std::optional<qint64> amountCents, int players) {
  if (!amountCents) return QStringLiteral("Tracked only - no money moves through the app.");
  const QString count = QStringLiteral("%1 %2").arg(players).arg(players == 1 ? "player" : "players");
  // Nine typed digits times any roster stays far inside 64 bits; a product
  // past it is left out rather than shown wrong.
  const std::optional<qint64> total = checkedMultiplyCents(*amountCents, players);
  if (!total) return count;
  return count + QStringLiteral(" · ") + core::formatCents(*total) + QStringLiteral(" total");
}

}  // namespace qv::dues
