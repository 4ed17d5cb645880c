#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "features/dues/models/team_ledger.h"

namespace qv::core::ui {
class PavListView;
template <class Record>
class RecordListModel;
}  // namespace qv::core::ui

namespace qv::dues {

// What one member's line of the balances table shows.
struct BalanceTableLine {
  QString uid;
  QString name;  // " (left)" after a former member's
  DuesStatus status = DuesStatus::notSent;
  QString billed;
  QString paid;
  QString owes;     // "-" when nothing is owed
  QString leftOut;  // under owes: what closed requests still show unpaid, when anything
  QString statusLabel;
  bool operator==(const BalanceTableLine&) const = default;
};
BalanceTableLine balanceTableLine(const MemberBalance& member);

// The ledger's members as a table (Player, Billed, Paid, Owes, Status),
// painted line by line: only the lines on screen cost anything, so a
// large roster opens and scrolls at once. New members reach it in place.
class BalancesTable : public QWidget {
 public:
  BalancesTable(std::vector<MemberBalance> members, std::function<void(const MemberBalance&)> open,
                QWidget* parent = nullptr);

  void setMembers(std::vector<MemberBalance> members);
  const std::vector<BalanceTableLine>& lines() const;
  core::ui::PavListView* list() const { return m_list; }
  // A click, Enter or Space on a line.
  void activate(int row);

 private:
  std::vector<MemberBalance> m_members;
  std::function<void(const MemberBalance&)> m_open;
  core::ui::RecordListModel<BalanceTableLine>* m_model;
  core::ui::PavListView* m_list;
};

}  // namespace qv::dues
