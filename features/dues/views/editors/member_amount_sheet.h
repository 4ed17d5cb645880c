#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "platform/async/task.h"

namespace qv::core::ui {
class PavButton;
class PavChoicePill;
}  // namespace qv::core::ui

namespace qv::dues {

class DuesAmountField;

struct MemberAmountInput {
  QString firstName;
  QString requestTitle;
  qint64 standardCents = 0;  // the request's amount
  qint64 currentCents = 0;   // what the member owes on it now
  qint64 paidCents = 0;      // what the member has paid on it
};

// "What Dee owes": the standard amount or a waiver in one tap, or any other
// amount typed. Save closes the sheet with the new amount (0 waives).
class MemberAmountSheet : public QWidget {
 public:
  explicit MemberAmountSheet(MemberAmountInput input, QWidget* parent = nullptr);

  DuesAmountField* field() const { return m_field; }
  core::ui::PavChoicePill* standardPill() const { return m_standard; }
  core::ui::PavChoicePill* waivePill() const { return m_waive; }
  core::ui::PavButton* saveButton() const { return m_save; }

 private:
  void refresh();

  MemberAmountInput m_input;
  core::ui::PavChoicePill* m_standard;
  core::ui::PavChoicePill* m_waive;
  DuesAmountField* m_field;
  core::ui::PavButton* m_save;
};

// The new amount in cents; none when dismissed.
platform::async::Task<std::optional<qint64>> showMemberAmountSheet(QWidget* context, MemberAmountInput input);

}  // namespace qv::dues
