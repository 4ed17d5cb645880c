#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/team_ledger.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::dues {

class MemberBalanceRow;

// The season's figures as the balances show them.
struct SeasonDuesFigures {
  qint64 collected = 0;
  qint64 billed = 0;
  double fraction = 0;  // collected of billed, 0 when nothing is billed
  qint64 outstanding = 0;
  qint64 overdue = 0;
  qint64 unpaidOnClosed = 0;
  int billedMembers = 0;
  int paidUp = 0;
  int owing = 0;
  bool operator==(const SeasonDuesFigures&) const = default;
};
SeasonDuesFigures seasonDuesFigures(const TeamLedger& ledger);

// "Collected this season", its bar, and Outstanding, Overdue and Paid up.
class SeasonDuesSummaryCard : public core::ui::ThemeAware<QWidget> {
 public:
  explicit SeasonDuesSummaryCard(const TeamLedger& ledger, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

struct BalancesActions {
  std::function<void(const MemberBalance&)> openMember;
  std::function<void()> remind;  // none while a reminder runs
  std::function<void()> copy;
};

// A manager's balances on narrow windows: the season's summary, reminding
// and copying, what comes up next and one row per member. `tabBar` is the
// screen's, taken over.
class BalancesTab : public QWidget {
 public:
  BalancesTab(QWidget* tabBar, const TeamLedger& ledger, BalancesActions actions, QWidget* parent = nullptr);

  core::ui::PavButton* remindButton() const { return m_remind; }
  const std::vector<MemberBalanceRow*>& rows() const { return m_rows; }
  QString playersHeading() const { return m_playersHeading; }
  int comingUpCount() const { return m_comingUp; }

 private:
  core::ui::PavButton* m_remind;
  std::vector<MemberBalanceRow*> m_rows;
  QString m_playersHeading;
  int m_comingUp = 0;
};

}  // namespace qv::dues
