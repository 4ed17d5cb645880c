#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/leagues/models/org_team_payment_summary.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
template <class T>
class AsyncValueView;
}

namespace qv::leagues {

// "collected, all teams" and "outstanding, N team(s)" over the summaries.
struct RollupTotals {
  qint64 collected = 0;
  qint64 outstanding = 0;
  int owingTeams = 0;
};
RollupTotals rollupTotalsOf(const std::vector<OrgTeamPaymentSummary>& rows);
QString outstandingLabel(int owingTeams);
// "$30 DUE", or "PAID" when nothing is outstanding.
QString rollupStatusText(const OrgTeamPaymentSummary& row);
// "$120 of $150".
QString rollupShareText(const OrgTeamPaymentSummary& row);

// What every linked team has collected and still has outstanding on its
// league dues this season: the totals and a row per team, a table from 840
// wide. Embedded in the league home it is the body alone; on its own route
// it has an app bar. It only reads.
class LeagueDuesRollupScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueDuesRollupScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

  bool isWide() const { return m_wide; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content(const std::vector<OrgTeamPaymentSummary>& rows);

  QString m_orgId;
  bool m_embedded;
  bool m_wide = false;
  QWidget* m_barTitle = nullptr;
  std::optional<QString> m_leagueName;
  core::ui::AsyncValueView<std::vector<OrgTeamPaymentSummary>>* m_body;
  std::optional<std::vector<OrgTeamPaymentSummary>> m_shown;
};

}  // namespace qv::leagues
