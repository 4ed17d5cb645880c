// The share card and its rows as a member's sheet and own tab show them.
#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "features/dues/models/dues_test_values.h"
#include "features/dues/views/balance_card.h"
#include "features/dues/views/my_balance_tab.h"
#include "features/dues/views/payment_entry_row.h"
#include "features/dues/views/request_share_card.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// A fixed present, later than the dates used below, keeps the results independent of the day the
// tests run.
const core::DateTime kShareNow = day(3, 10);

RequestShare cardShareOf(PaymentRequest request, Payment record) {
  return RequestShare(std::move(request), std::move(record), kShareNow);
}

// Adds up the entries so that the paid total agrees with them: a single entry of 1000 gives 1000
// paid. The list is moved into the record only after the loop has read it.
Payment recordWithEntries(const QString& uid, QList<PaymentEntry> entries) {
  Payment record = payment(uid);
  qint64 paid = 0;
  for (const PaymentEntry& entry : entries) paid += entry.amountCents;
  record.paidCents = paid;
  record.entries = std::move(entries);
  return record;
}

// The marker's id alone adds nothing to the line: "boss" is set on the bare entry, yet only the
// date shows. The name has to be passed in separately, as "Ann" is.
TEST(PaymentEntryRowTest, TheMetaLineHasOnlyWhatIsKnown) {
  const PaymentEntry bare{.amountCents = 1000, .paidAt = day(3, 5), .markedBy = "boss"};
  EXPECT_EQ(paymentEntryMeta(bare, std::nullopt), "MAR 5");
  PaymentEntry full = bare;
  full.method = PaymentMethod::cashApp;
  EXPECT_EQ(paymentEntryMeta(full, QStringLiteral("Ann")), "MAR 5 · CASH APP · BY ANN");
  // An empty callback means no button at all, while one that does nothing is enough to get it.
  EXPECT_EQ(PaymentEntryRow(bare, std::nullopt, std::nullopt, {}).removeButton(), nullptr);
  EXPECT_NE(PaymentEntryRow(bare, std::nullopt, std::nullopt, [] {}).removeButton(), nullptr);

  // A zero amount is drawn faint whatever colour the row was given, so "Overdue" turns red only
  // once something is overdue.
  const auto red = [](const core::AppTheme& theme) { return theme.pav.duesLate; };
  EXPECT_EQ(DuesLegendRow("Overdue", 0, red).amountColor(), core::lightTheme().pav.faint);
  EXPECT_EQ(DuesLegendRow("Overdue", 1, red).amountColor(), core::lightTheme().pav.duesLate);
}

// An own due amount of 0 is a waiver and not also a custom amount, although it differs from the
// request's 4000. An own amount of 3000 is custom, and one of 4000 is not.
TEST(RequestShareCardTest, StatusLineNamesAWaiverOnceAndTheTags) {
  EXPECT_EQ(shareCardStatusLine(cardShareOf(request("r", 4000), payment("u", 0, 0))), "WAIVED");
  PaymentRequest closed = request("r", 4000);
  closed.closedAt = day(3, 1);
  EXPECT_EQ(shareCardStatusLine(cardShareOf(closed, payment("u", 0, 0))), "WAIVED · CLOSED");
  EXPECT_TRUE(shareCardStatusLine(cardShareOf(request("r", 4000), payment("u", 0, 3000))).endsWith(" · CUSTOM AMOUNT"));
  EXPECT_FALSE(shareCardStatusLine(cardShareOf(request("r", 4000), payment("u", 0, 4000))).contains("CUSTOM"))
      << "its own due amount equal to the request's";
}

TEST(RequestShareCardTest, ActionsFollowTheRequestAndTheRecord) {
  const RequestShareCardActions all{.record = [] {}, .changeAmount = [] {}, .removeEntry = [](const PaymentEntry&) {}};
  // 1000 of 4000 is paid, so 3000 is still owed and there is something left to record.
  const RequestShare owing = cardShareOf(request("r", 4000), recordWithEntries("u", {{1000, day(3, 1), "boss"}}));
  const RequestShareCard open(owing, true, {}, all);
  EXPECT_NE(open.recordButton(), nullptr);
  EXPECT_NE(open.changeButton(), nullptr);
  EXPECT_EQ(open.entryCount(), 1);

  PaymentRequest closed = request("r", 4000);
  closed.closedAt = day(3, 1);
  EXPECT_EQ(RequestShareCard(cardShareOf(closed, payment("u")), true, {}, all).recordButton(), nullptr)
      << "nothing is recorded on a closed request";
  // Marked as paid without an amount or any entries. The card still shows one entry for it, and
  // offers no removal even though the callback is supplied.
  Payment marked = payment("u", std::nullopt, {}, PaymentStatus::paid);
  marked.paidAt = day(3, 2);
  const RequestShareCard markedCard(cardShareOf(request("r", 4000), marked), true, {}, all);
  EXPECT_EQ(markedCard.recordButton(), nullptr) << "paid in full";
  EXPECT_EQ(markedCard.entryCount(), 1) << "the record stands as one entry";
  EXPECT_EQ(markedCard.findChild<core::ui::PavIconButton*>(), nullptr) << "which cannot be removed";
}

TEST(MyBalanceTabTest, OpenSharesSplitByWhatIsOwed) {
  PaymentRequest closed = request("old", 3000);
  closed.closedAt = day(2, 1);
  // One share of each kind: fees has 5000 owed and nothing paid, ice has its 2000 paid in full,
  // and the last is unpaid but closed.
  const MemberBalance row{
      .uid = "u",
      .name = "Ann",
      .shares = {cardShareOf(request("fees", 5000), payment("u")),
                 cardShareOf(request("ice", 2000), payment("u", 2000)), cardShareOf(closed, payment("u"))}};
  std::vector<QString> paidFor;
  MyBalanceTab tab(
      nullptr, row, false,
      {.paid = [] {}, .payShare = [&](const RequestShare& share) { paidFor.push_back(share.request.title); }});
  EXPECT_EQ(tab.sectionTitles(), (QStringList{"What you owe · 1", "Paid · 1"})) << "closed requests are left out";
  ASSERT_EQ(tab.owingCards().size(), 1u);
  ASSERT_NE(tab.owingCards()[0]->recordButton(), nullptr);
  platform::testing::click(tab.owingCards()[0]->recordButton());
  // A single click reports one share, and the right one: the title is that of the fees request,
  // the only one still owing.
  EXPECT_EQ(paidFor, std::vector<QString>{"FEES"});
  EXPECT_NE(tab.card()->paidButton(), nullptr);

  // Someone without a balance row gets no sections and no paid button, only the card with its
  // message.
  const MyBalanceTab nobody(nullptr, std::nullopt, true, {});
  EXPECT_TRUE(nobody.sectionTitles().isEmpty());
  EXPECT_EQ(nobody.card()->paidButton(), nullptr);
  EXPECT_EQ(nobody.card()->texts().message, "Nothing has been asked of you this season.");
}

}  // namespace
}  // namespace qv::dues
