#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/dues/models/dues_enums.h"
#include "platform/async/task.h"

namespace qv::core::ui {
class PavButton;
class PavChoicePill;
}  // namespace qv::core::ui

namespace qv::dues {

class DuesAmountField;

struct RecordPaymentInput {
  QString title;
  qint64 owedCents = 0;
  qint64 overdueCents = 0;
  std::optional<qint64> nextCents;  // the next installment's unpaid part
  bool spread = false;              // the amount goes over several requests
};

struct RecordPaymentResult {
  qint64 amountCents = 0;
  std::optional<PaymentMethod> method;
  bool operator==(const RecordPaymentResult&) const = default;
};

// Money a member paid outside the app: an amount (quick amounts for what is
// overdue, the next payment and the whole balance) and, optionally, how it
// arrived. Recording is allowed from a cent up to what is owed.
class RecordPaymentSheet : public QWidget {
 public:
  explicit RecordPaymentSheet(RecordPaymentInput input, QWidget* parent = nullptr);

  DuesAmountField* field() const { return m_field; }
  const std::vector<core::ui::PavChoicePill*>& quickPills() const { return m_quick; }
  const std::vector<core::ui::PavChoicePill*>& methodPills() const { return m_methods; }
  core::ui::PavButton* recordButton() const { return m_record; }
  std::optional<PaymentMethod> method() const { return m_method; }

 private:
  qint64 enteredCents() const;
  void chooseMethod(PaymentMethod method);
  void refresh();

  RecordPaymentInput m_input;
  DuesAmountField* m_field;
  std::vector<core::ui::PavChoicePill*> m_quick;
  std::vector<qint64> m_quickCents;
  std::vector<core::ui::PavChoicePill*> m_methods;
  std::optional<PaymentMethod> m_method;
  core::ui::PavButton* m_record;
};

// The amount and method; none when dismissed.
platform::async::Task<std::optional<RecordPaymentResult>> showRecordPaymentSheet(QWidget* context,
                                                                                 RecordPaymentInput input);

}  // namespace qv::dues
