#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "core/ui/base/ink_pressable.h"
#include "features/dues/models/dues_enums.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
class PavChoicePill;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::dues {

// The counts of payments the plan editor offers.
inline constexpr int kInstallmentCounts[] = {2, 3, 4, 5, 6, 8, 10, 12};

// What the form hands the plan editor each time its plan changes.
struct InstallmentPlanView {
  std::optional<qint64> amountCents;  // per player; none while not entered
  QList<core::DateTime> dates;        // one per payment
  std::vector<qint64> amounts;        // one per payment
  bool custom = false;
  InstallmentCadence cadence = InstallmentCadence::monthly;
};

struct InstallmentPlanActions {
  std::function<void(int)> countChosen;
  std::function<void(InstallmentCadence)> cadenceChosen;
  std::function<void(int)> paymentTapped;  // zero-based
  std::function<void()> splitEvenly;
};

// "$120 in 4 payments (custom amounts). Anyone can pay ahead - …", or the
// prompt for the total.
QString installmentPlanSummary(const InstallmentPlanView& plan);
// Payment `index` is flagged when it is not strictly after the one before.
bool isInstallmentOutOfOrder(const QList<core::DateTime>& dates, int index);

// One payment of the schedule: its number, due date (in the danger colour
// when out of order), amount and an edit mark; a tap target only with an action.
class InstallmentScheduleRow : public core::ui::InkPressable {
 public:
  InstallmentScheduleRow(int number, core::DateTime dueDate, qint64 amountCents, bool outOfOrder,
                         std::function<void()> action, QWidget* parent = nullptr);

  bool isOutOfOrder() const { return m_outOfOrder; }
  QString dateText() const;
  QString amountText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_number;
  core::DateTime m_dueDate;
  qint64 m_amountCents;
  bool m_outOfOrder;
};

// How many payments, how often, and the schedule, each payment a tap to
// edit. The form owns the plan: the editor shows it and reports taps, and
// takes each new plan in place (setPlan) so nothing around it moves.
class InstallmentPlanEditor : public QWidget {
 public:
  explicit InstallmentPlanEditor(InstallmentPlanActions actions, QWidget* parent = nullptr);

  void setPlan(InstallmentPlanView plan);
  const InstallmentPlanView& plan() const { return m_plan; }

  const std::vector<core::ui::PavChoicePill*>& countPills() const { return m_countPills; }
  const std::vector<core::ui::PavChoicePill*>& cadencePills() const { return m_cadencePills; }
  const std::vector<InstallmentScheduleRow*>& rows() const { return m_rows; }
  core::ui::PavButton* splitEvenlyButton() const { return m_split; }
  QString summary() const;

 private:
  void rebuildRows();

  InstallmentPlanActions m_actions;
  InstallmentPlanView m_plan;
  std::vector<core::ui::PavChoicePill*> m_countPills;
  std::vector<core::ui::PavChoicePill*> m_cadencePills;
  core::ui::PavButton* m_split;
  QWidget* m_box;
  QVBoxLayout* m_boxRows;
  std::vector<InstallmentScheduleRow*> m_rows;
  core::ui::ThemedText* m_summary;
};

}  // namespace qv::dues
