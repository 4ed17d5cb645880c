// How dues documents read and write, and the plain value forms.
#include <gtest/gtest.h>

#include "core/records/record_errors.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_allocation.h"
#include "features/dues/models/payment_request.h"

namespace qv::dues {
namespace {

namespace docdb = platform::docdb;

// One fixed time for the records, so that no result depends on the clock.
const docdb::Value kSomeTime = docdb::Timestamp{1767603600, 0};

// The base document has a title, an amount, a creator and a creation time. Each test passes only
// the entries it wants to add or change.
docdb::Map requestData(docdb::Map extra = {}) {
  docdb::Map data{{"title", "Fees"}, {"amountCents", 4000}, {"createdBy", "u1"}, {"createdAt", kSomeTime}};
  // A plain insert would keep the existing entry, so an amountCents passed in extra would lose to
  // the 4000 above.
  for (auto& [key, value] : extra) data.insert_or_assign(key, value);
  return data;
}

TEST(DuesRecordTest, RequestReadsWithItsDefaultsAndTruncatedAmounts) {
  // A fractional number in the data is cut, not rounded: 1250.9 gives 1250, where rounding would
  // give 1251.
  const PaymentRequest request = core::fromData<PaymentRequest>(requestData({{"amountCents", 1250.9}}), "r1");
  EXPECT_EQ(request.id, QStringLiteral("r1"));
  EXPECT_EQ(request.amountCents, 1250);
  EXPECT_EQ(request.category, PaymentRequestCategory::league);
  EXPECT_TRUE(request.installments.isEmpty());
  EXPECT_TRUE(request.isOpen());
  // A missing category falls back to league, as checked above, but an unknown name is an error and
  // gets no default.
  EXPECT_THROW(core::fromData<PaymentRequest>(requestData({{"category", "club"}}), "r1"), core::ArgumentError);
  // The id was handed in beside the data, and it stays out of the data when the record is written.
  EXPECT_FALSE(core::toData(request).contains("id"));
  EXPECT_EQ(core::fromData<PaymentRequest>(requestData({{"category", "team"}}), "r1").category,
            PaymentRequestCategory::team);
}

TEST(DuesRecordTest, PaymentUidComesFromTheDataElseTheDocumentIdAndIsAlwaysWritten) {
  const docdb::Map data{{"status", "paid"}};
  EXPECT_EQ(paymentFromData(data, "u7").uid, QStringLiteral("u7"));
  docdb::Map withUid = data;
  withUid.insert_or_assign("uid", "u8");
  EXPECT_EQ(paymentFromData(withUid, "u7").uid, QStringLiteral("u8"));
  // The data had no uid, so a document read this way gains one when it is written back.
  EXPECT_EQ(core::toData(paymentFromData(data, "u7")).at("uid").toString(), QStringLiteral("u7"));
  // The status must be in the data: the unpaid default of the struct does not stand in for a
  // missing one.
  EXPECT_THROW(paymentFromData({{"uid", "u7"}}, "u7"), core::ArgumentError);
  EXPECT_THROW(paymentFromData({{"uid", "u7"}, {"status", "maybe"}}, "u7"), core::ArgumentError);
  // The method may be left out, as in the first case of this test, but a name that is given must
  // be a known one.
  EXPECT_THROW(paymentFromData({{"uid", "u7"}, {"status", "paid"}, {"method", "barter"}}, "u7"), core::ArgumentError);
}

TEST(DuesRecordTest, EntriesAreEqualOnlyWithAllFourFields) {
  const PaymentEntry cash{.amountCents = 500,
                          .paidAt = core::DateTime::fromMicrosecondsSinceEpoch(1),
                          .markedBy = "m",
                          .method = PaymentMethod::cash};
  // with returns a changed copy and leaves cash as it was, so cash can be compared with its own
  // variants.
  EXPECT_NE(cash, cash.with(&PaymentEntry::method, PaymentMethod::card));
  EXPECT_EQ(cash, cash.with(&PaymentEntry::markedBy, QStringLiteral("m")));
  const Payment a{.uid = "u", .entries = {cash, cash.with(&PaymentEntry::amountCents, 600)}};
  // Both payments hold the same two entries in opposite order. They differ because the order of
  // the list counts in equality.
  const Payment b{.uid = "u", .entries = {a.entries[1], a.entries[0]}};
  EXPECT_NE(a, b);
}

TEST(DuesRecordTest, PrintedForms) {
  const PaymentRequest request{
      .id = "r1",
      .title = "Fees",
      .installments = {PaymentInstallment{.amountCents = 1}, PaymentInstallment{.amountCents = 2}}};
  const QString printed = core::printRecord(request);
  EXPECT_TRUE(printed.startsWith("PaymentRequest(id: r1, title: Fees")) << printed.toStdString();
  // Records in a list are printed in full, one after the other, and an unset optional such as
  // dueDate appears as null.
  EXPECT_TRUE(
      printed.contains("installments: [PaymentInstallment(amountCents: 1, dueDate: null), "
                       "PaymentInstallment(amountCents: 2, dueDate: null)]"))
      << printed.toStdString();
  const PaymentAllocation allocation{"r1", 1500};
  EXPECT_EQ(printAllocation(allocation), QStringLiteral("PaymentAllocation(r1, 1500)"));
  EXPECT_EQ(allocation, (PaymentAllocation{"r1", 1500}));
  EXPECT_EQ(hashAllocation(allocation), hashAllocation(PaymentAllocation{"r1", 1500}));
  // Unequal values may share a hash in general. This pair must not, which shows that the amount
  // goes into the hash and not only the request id.
  EXPECT_NE(hashAllocation(allocation), hashAllocation(PaymentAllocation{"r1", 1501}));
}

}  // namespace
}  // namespace qv::dues
