#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/layout/pav_side_panel.h"
#include "features/dues/models/team_ledger.h"
#include "features/dues/views/dues_table.h"
#include "features/dues/views/member_rows.h"

namespace qv::core::ui {
class PavEyebrow;
class PavListView;
template <class Record>
class RecordListModel;
}  // namespace qv::core::ui

namespace qv::dues {

class PaymentsList;

// The history row the side panel explains: the one with the kept id, else
// the first not settled, else the first; none without rows.
std::optional<RequestRow> explainedHistoryRow(const std::vector<RequestRow>& rows,
                                              const std::optional<QString>& explainedId);

// What one finished request's line of the history table shows.
struct HistoryTableLine {
  QString key;  // the request's id, empty without one
  QString title;
  QString perPlayer;
  QString closed;     // "OCT 12"
  QString collected;  // "$80 · 2/3", or "CANCELLED"
  bool cancelled = false;
  bool settled = false;
  bool dimmed = false;  // another request is the explained one
  bool operator==(const HistoryTableLine&) const = default;
};
std::vector<HistoryTableLine> historyTableLines(const std::vector<RequestRow>& rows,
                                                const std::optional<QString>& selectedId);

// Finished requests as a table (Request, Per player, Closed, Collected),
// painted line by line; a line with an id opens its request.
class HistoryTable : public QWidget {
 public:
  HistoryTable(const std::vector<RequestRow>& rows, const std::optional<QString>& selectedId,
               std::function<void(const QString&)> open, QWidget* parent = nullptr);

  const std::vector<HistoryTableLine>& lines() const;
  core::ui::PavListView* list() const { return m_list; }
  // A click, Enter or Space on a line.
  void activate(int row);

 private:
  std::function<void(const QString&)> m_open;
  core::ui::RecordListModel<HistoryTableLine>* m_model;
  core::ui::PavListView* m_list;
};

// A player's own payments as lines of the dues table: "PAID MAR 5" and the
// method, without actions.
std::vector<DuesTableEntry> ownPaymentEntries(const std::optional<MemberBalance>& row);

// History on wide windows: a manager's finished requests as a table, or a
// player's own payments. `tabBar` is the screen's, taken over.
class HistoryPage : public QWidget {
 public:
  HistoryPage(QWidget* tabBar, bool manager, const TeamLedger& ledger, const std::optional<MemberBalance>& row,
              const std::optional<QString>& explainedId, std::function<void(const QString&)> explain,
              QWidget* parent = nullptr);

  core::ui::PavEyebrow* eyebrow() const { return m_eyebrow; }
  HistoryTable* historyTable() const { return m_history; }  // a manager's
  DuesTable* ownTable() const { return m_own; }             // anybody else's

 private:
  core::ui::PavEyebrow* m_eyebrow;
  HistoryTable* m_history = nullptr;
  DuesTable* m_own = nullptr;
};

// Beside the history page: for a manager who did not pay the explained
// request, the season's collection and the latest payments; for anybody
// else what they paid.
class HistorySidePanel : public core::ui::PavSidePanel {
 public:
  HistorySidePanel(bool manager, const TeamLedger& ledger, const std::optional<RequestRow>& explained,
                   const std::optional<MemberBalance>& row, std::function<void(const SharePair&)> openMember,
                   QWidget* parent = nullptr);

  // The titles of its groups, in order.
  const QStringList& groupTitles() const { return m_titles; }
  PaymentsList* recentList() const { return m_recent; }  // a manager's

 private:
  struct Parts;
  static Parts partsOf(bool manager, const TeamLedger& ledger, const std::optional<RequestRow>& explained,
                       const std::optional<MemberBalance>& row, std::function<void(const SharePair&)> openMember);
  HistorySidePanel(Parts parts, QWidget* parent);

  QStringList m_titles;
  PaymentsList* m_recent = nullptr;
};

}  // namespace qv::dues
