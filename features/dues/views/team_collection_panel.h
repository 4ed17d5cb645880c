#pragma once

#include <QString>

#include "core/ui/layout/pav_side_panel.h"
#include "features/dues/models/team_ledger.h"

namespace qv::dues {

// What the team collection panel says; `row` is the member's own, none
// without one.
struct TeamCollectionTexts {
  QString collected;  // "$120"
  QString billed;     // "  of $240"
  double fraction = 0;
  QString paidUp;  // "4 of 6 paid up. Names aren't shared - your manager sees who."
  QString youPaid;
  QString youPaidLine;  // "this season, across 2 payments"
  bool operator==(const TeamCollectionTexts&) const = default;
};
TeamCollectionTexts teamCollectionTexts(const TeamLedger& ledger, const MemberBalance* row);

// Beside a player's own balance on wide windows: how the team's collection
// stands, without names, and what the player has paid.
class TeamCollectionPanel : public core::ui::PavSidePanel {
 public:
  TeamCollectionPanel(const TeamLedger& ledger, const MemberBalance* row, QWidget* parent = nullptr);

  const TeamCollectionTexts& texts() const { return m_texts; }

 private:
  TeamCollectionPanel(TeamCollectionTexts texts, QWidget* parent);

  TeamCollectionTexts m_texts;
};

}  // namespace qv::dues
