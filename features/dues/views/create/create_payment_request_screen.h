#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/views/create/create_request_form.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace qv::core::ui {
class PavChoicePill;
class PavFormSheet;
class PavPickerField;
class PavSwitchRow;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::dues {

class DuesAmountField;
class InstallmentPlanEditor;

// The page on which a manager raises a payment request for the running
// season: the amount per player, what it is for, paid at once or in
// installments, and a reminder before each due date. It closes once the
// request is made; a failure leaves every input as it was.
class CreatePaymentRequestScreen : public QWidget {
 public:
  // `today` starts the installment dates and bounds the due-date picker.
  CreatePaymentRequestScreen(QString teamId, QString seasonId, core::DateTime today, QWidget* parent = nullptr);

  const CreateRequestForm& form() const { return m_form; }
  int playerCount() const { return m_players; }
  core::ui::PavFormSheet* sheet() const { return m_sheet; }
  DuesAmountField* amountField() const { return m_amount; }
  core::ui::PavTextField* titleField() const { return m_title; }
  core::ui::PavChoicePill* categoryPill(PaymentRequestCategory category) const;
  core::ui::PavChoicePill* installmentsPill(bool installments) const;
  InstallmentPlanEditor* planEditor() const { return m_plan; }
  core::ui::PavPickerField* dueDateField() const { return m_dueDate; }
  core::ui::PavSwitchRow* reminderRow() const { return m_reminder; }

  // What the due-date picker answers, set from outside in tests.
  void chooseDueDate(const core::DateTime& date);
  void submit();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseCategory(PaymentRequestCategory category);
  void chooseInstallments(bool installments);
  void editPayment(int index);
  void pickDueDate();
  void countPlayers();
  void refresh();
  void stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state);
  void close();

  QString m_teamId;
  QString m_seasonId;
  core::DateTime m_today;
  CreateRequestForm m_form;
  int m_players = 0;
  bool m_loading = false;
  DuesAmountField* m_amount;
  std::vector<core::ui::PavChoicePill*> m_categoryPills;
  core::ui::PavTextField* m_title;
  std::vector<core::ui::PavChoicePill*> m_payPills;
  InstallmentPlanEditor* m_plan;
  core::ui::PavPickerField* m_dueDate;
  core::ui::PavSwitchRow* m_reminder;
  core::ui::PavFormSheet* m_sheet;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>> m_controller;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::vector<teams::RosterEntry>>> m_roster;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::vector<teams::TeamMember>>> m_members;
};

// The page of "/teams/:teamId/payments/create"; the season id is the
// opener's extra value (the route sends a location without one to the
// team's payments).
platform::router::PageBuilder createPaymentRequestPage();

}  // namespace qv::dues
