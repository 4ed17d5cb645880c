#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/data/payment_functions_repository.h"
#include "features/dues/models/dues_enums.h"
#include "features/dues/models/installment_plan_draft.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_member.h"

namespace qv::dues {

// What the new-request page holds while it is open, and what follows from
// it. Switching between paying at once and in installments keeps both the
// due date and the plan.
class CreateRequestForm {
 public:
  explicit CreateRequestForm(const core::DateTime& today) : plan(InstallmentPlanDraft::startingOn(today)) {}

  QString title;
  QString amountText;
  PaymentRequestCategory category = PaymentRequestCategory::league;
  bool remindBeforeDue = true;
  bool installments = false;
  InstallmentPlanDraft plan;
  std::optional<core::DateTime> dueDate;  // paying at once only

  QString trimmedTitle() const { return title.trimmed(); }
  // The amount per player by the dues amount rule.
  std::optional<qint64> amountCents() const;
  // At least a cent, and in installments at least a cent a payment.
  bool amountValid() const;
  // A title and a valid amount; in installments the dates in order too.
  bool canSubmit() const;
  // Installments, or a due date: a reminder has a day to come before.
  bool reminderPossible() const;
  // The plan's amounts for the amount entered (0 without one).
  std::vector<qint64> installmentAmounts() const;
  bool installmentsCustom() const;
  NewPaymentRequest request(const QString& teamId, const QString& seasonId) const;
};

// How many players a new request bills, as the backend chooses them: the
// running season's roster players (staff who do not play left out) who are
// members, else every member. Rosters or members not read yet count 0.
int billedPlayerCount(const std::vector<teams::RosterEntry>* roster, const std::vector<teams::TeamMember>* members);

// "12 players · $600 total", or while no amount is entered "Tracked only -
// no money moves through the app.".
QString requestAmountNote(std::optional<qint64> amountCents, int players);

}  // namespace qv::dues
