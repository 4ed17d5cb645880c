#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/installment_plan_draft.h"
#include "platform/async/task.h"

namespace qv::core::ui {
class PavButton;
class PavPickerField;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::dues {

class DuesAmountField;

struct InstallmentPaymentInput {
  int number = 1;  // 1-based
  core::DateTime dueDate;
  std::vector<qint64> amounts;  // every payment of the plan
  qint64 totalCents = 0;        // per player
  core::DateTime now;           // where the due-date picker's window is counted from
};

// "Payment 2 of 4": its amount and due date. Save is allowed while the plan
// still works out with the entered amount and something changed; the note
// says what becomes of the other payments.
class InstallmentPaymentSheet : public QWidget {
 public:
  explicit InstallmentPaymentSheet(InstallmentPaymentInput input, QWidget* parent = nullptr);

  DuesAmountField* field() const { return m_field; }
  core::ui::PavPickerField* dateField() const { return m_date; }
  core::ui::PavButton* saveButton() const { return m_save; }
  // The date chosen so far; the picker sets it.
  void chooseDate(const core::DateTime& date);
  core::DateTime chosenDate() const { return m_chosen; }

 private:
  qint64 enteredCents() const;
  void pickDate();
  void refresh();

  InstallmentPaymentInput m_input;
  core::DateTime m_chosen;
  DuesAmountField* m_field;
  core::ui::PavPickerField* m_date;
  core::ui::PavButton* m_save;
};

// The edited payment; none when dismissed.
platform::async::Task<std::optional<InstallmentDraft>> showInstallmentPaymentSheet(QWidget* context,
                                                                                   InstallmentPaymentInput input);

}  // namespace qv::dues
