#pragma once

#include <QString>
#include <QWidget>
#include <functional>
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
  // The record payment sheet over what the member owes on open requests,
  // spread in due order; nothing while they owe nothing. `self`: the member
  // is the signed-in user ("Record a payment", not "Record Dee's payment").
  void openRecordPayment(const MemberBalance& member, bool self) const;
  // The record payment sheet over one share.
  void openRecordSharePayment(const QString& uid, const QString& memberName, const RequestShare& share,
                              bool self) const;
  // "What Dee owes"; a new amount, or 0 to waive, is written.
  void openAmountDue(const MemberBalance& member, const RequestShare& share) const;
  // Closing an open request: a plain confirmation once money came in, else
  // the choice of closing or cancelling. With an answer, `clearPicked` runs
  // (the screen lets go of the request) and then the write.
  void confirmCloseRequest(const RequestRow& row, std::function<void()> clearPicked) const;

 private:
  platform::state::FlowAnchor m_anchor;
  QString m_teamId;
  QString m_seasonId;
};

}  // namespace qv::dues
