#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/ui/layout/pav_side_panel.h"
#include "features/dues/models/team_ledger.h"
#include "features/dues/views/balances_tab.h"

namespace qv::core::ui {
class PavButton;
class PavEyebrow;
}  // namespace qv::core::ui

namespace qv::dues {

class BalancesTable;

// The balances page's eyebrow: the season, what is outstanding, what of it
// is overdue or that everyone is paid up.
QString balancesEyebrowText(const SeasonDuesFigures& figures, const std::optional<QString>& seasonName);

// A manager's balances on wide windows: the header with copying, reminding
// and a new request over the table of every member. `tabBar` is the
// screen's, taken over.
class BalancesPage : public QWidget {
 public:
  BalancesPage(QWidget* tabBar, const TeamLedger& ledger, const std::optional<QString>& seasonName,
               BalancesActions actions, std::function<void()> newRequest, QWidget* parent = nullptr);

  core::ui::PavEyebrow* eyebrow() const { return m_eyebrow; }
  core::ui::PavButton* remindButton() const { return m_remind; }  // null while nobody owes
  BalancesTable* table() const { return m_table; }

 private:
  core::ui::PavEyebrow* m_eyebrow;
  core::ui::PavButton* m_remind = nullptr;
  BalancesTable* m_table;
};

// Beside the balances page: what came in, what is outstanding (overdue,
// not due yet, left on closed requests) and the next three due days.
class BalancesSidePanel : public core::ui::PavSidePanel {
 public:
  explicit BalancesSidePanel(const TeamLedger& ledger, QWidget* parent = nullptr);

  // The labels of the "Outstanding" group, in order.
  const QStringList& legend() const { return m_legend; }
  int comingUpCount() const { return m_comingUp; }

 private:
  struct Parts;
  static Parts partsOf(const TeamLedger& ledger);
  BalancesSidePanel(Parts parts, QWidget* parent);

  QStringList m_legend;
  int m_comingUp = 0;
};

}  // namespace qv::dues
