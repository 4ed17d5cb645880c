#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/team_ledger.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::dues {

// What the signed-in member's balance card says; `row` is none without a
// ledger row.
struct BalanceCardTexts {
  enum class Tone { normal, paidUp, overdue };
  QString value;    // "Paid up" or what is owed
  QString label;    // "Your balance" or "You owe"
  QString message;  // "$20 is overdue.", "Next: $15 due Sat, Mar 7.", …
  Tone tone = Tone::normal;
  bool owes = false;  // at least a cent owed on open requests
  bool operator==(const BalanceCardTexts&) const = default;
};
BalanceCardTexts balanceCardTexts(const MemberBalance* row);

// The member's own balance: the figure, the message and, while something is
// owed and the screen hands it in, "I paid".
class BalanceCard : public core::ui::ThemeAware<QWidget> {
 public:
  BalanceCard(const MemberBalance* row, std::function<void()> paid, QWidget* parent = nullptr);

  const BalanceCardTexts& texts() const { return m_texts; }
  // None unless something is owed and an "I paid" action was given.
  core::ui::PavButton* paidButton() const { return m_paid; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BalanceCardTexts m_texts;
  core::ui::PavButton* m_paid = nullptr;
};

}  // namespace qv::dues
