#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/dues/models/team_ledger.h"
#include "platform/state/flow_anchor.h"

namespace qv::dues {

// What the dues screens' buttons do beyond a single write: the
// confirmations they ask, the clipboard and the snackbars they show, and
// the dues controllers they then run. A screen makes one while building,
// for the team's running season. It holds the page the screen is on
// (a FlowAnchor): a render may rebuild the screen's widgets while a
// confirmation is open, a write may outlive the page, and nothing is shown
// once the page has gone.
class DuesScreenActions {
 public:
  DuesScreenActions(QWidget* screen, QString teamId, QString seasonId);

  // "Remind 3 players?"; confirmed, every owing member is reminded. Nothing
  // is asked while nobody owes.
  void confirmBalanceReminders(const TeamLedger& ledger) const;
  // One member's reminder, without asking.
  void remindMember(const QString& uid) const;
  // The balances summary on the clipboard for the group chat.
  void copyBalances(const TeamLedger& ledger, const std::optional<QString>& teamName) const;
  // One member's dues message on the clipboard for a text.
  void copyBalanceMessage(const MemberBalance& member, const std::optional<QString>& teamName) const;
  // "Remove $10 payment?"; confirmed, the entry comes off the member's record.
  void confirmRemoveEntry(const MemberBalance& member, const RequestShare& share, const PaymentEntry& entry) const;
  // Puts the member on the request at its standard amount.
  void addMemberToRequest(const MemberBalance& member, const PaymentRequest& request) const;

 private:
  platform::state::FlowAnchor m_anchor;
  QString m_teamId;
  QString m_seasonId;
};

}  // namespace qv::dues
