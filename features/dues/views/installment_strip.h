#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "core/time/date_time.h"
#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/request_share.h"

namespace qv::dues {

// Some of the installment paid, not all of it.
bool isPartlyPaid(const InstallmentShare& installment);

// What one installment of a member's share shows.
struct InstallmentCellLook {
  enum class Tone { paid, overdue, open };
  Tone tone = Tone::open;
  double fraction = 0;  // of the bar filled; 1 for an installment of 0 cents
  QString label;        // "MAR 5", "ANYTIME" without a due date
  QString amount;       // "$20 left" when partly paid, else the installment's amount
  bool operator==(const InstallmentCellLook&) const = default;
};
InstallmentCellLook installmentCellLook(const InstallmentShare& installment, const core::DateTime& now);

// One installment: a short bar filled by what was applied to it, its day and
// its amount, green when paid, red when overdue, amber otherwise.
class InstallmentCell : public core::ui::ThemeAware<QWidget> {
 public:
  InstallmentCell(const InstallmentShare& installment, const core::DateTime& now, QWidget* parent = nullptr);

  const InstallmentCellLook& look() const { return m_look; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  InstallmentCellLook m_look;
};

// A share's installments side by side, in plan order, of equal width.
class InstallmentStrip : public QWidget {
 public:
  InstallmentStrip(const std::vector<InstallmentShare>& installments, const core::DateTime& now,
                   QWidget* parent = nullptr);

  const std::vector<InstallmentCell*>& cells() const { return m_cells; }

 private:
  std::vector<InstallmentCell*> m_cells;
};

}  // namespace qv::dues
