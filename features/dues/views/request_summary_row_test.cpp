// A request's one-line summary: its due line, amount and cancelled state.
#include "features/dues/views/request_summary_row.h"

#include <gtest/gtest.h>

#include "core/formatting/date_format.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/models/dues_test_values.h"

namespace qv::dues {
namespace {

using namespace testing;

// Each row of the table is one plan shape with the due line and trailing text expected for it. The
// label in `what` is printed on failure, as the cases share the same checks.
TEST(RequestSummaryTextsTest, TheDueLineFollowsThePlan) {
  // Both days are Saturdays, so the cases tell them apart by month and day alone.
  const core::DateTime mar7 = core::DateTime::local(2026, 3, 7, 23, 59, 59);
  const core::DateTime apr4 = core::DateTime::local(2026, 4, 4, 23, 59, 59);
  // It still carries 4000 cents and a due date: the expected result shows that cancelling replaces
  // the amount but keeps the due line.
  PaymentRequest cancelled = request("trip", 4000, mar7);
  cancelled.cancelledAt = mar7;
  cancelled.closedAt = mar7;
  struct Case {
    const char* what;
    PaymentRequest request;
    std::optional<QString> dueLine;
    QString trailing;
  };
  const Case cases[] = {
      {"one payment with a date", request("fees", 1050, mar7), "Due Sat, Mar 7", "$10.50"},
      {"one payment without a date", request("fees", 4000), std::nullopt, "$40"},
      {"a single installment is no plan", request("fees", 4000, {}, {step(4000, mar7)}), std::nullopt, "$40"},
      {"a plan takes its last installment's date",
       request("fees", 9000, {}, {step(3000, mar7), step(3000), step(3000, apr4)}), "3 payments · final due Sat, Apr 4",
       "$90"},
      {"the request's own date comes first", request("fees", 9000, mar7, {step(4500), step(4500, apr4)}),
       "2 payments · final due Sat, Mar 7", "$90"},
      {"a plan without any date", request("fees", 9000, {}, {step(4500), step(4500)}), "2 payments", "$90"},
      {"cancelled", cancelled, "Due Sat, Mar 7", "Cancelled"},
  };
  for (const Case& c : cases) {
    const RequestSummaryTexts texts = requestSummaryTexts(c.request);
    EXPECT_EQ(texts.title, c.request.title) << c.what;
    EXPECT_EQ(texts.dueLine, c.dueLine) << c.what;
    EXPECT_EQ(texts.trailing, c.trailing) << c.what;
    // The flag has no column of its own in the table; it is expected exactly where the trailing
    // text is "Cancelled".
    EXPECT_EQ(texts.cancelled, c.trailing == "Cancelled") << c.what;
  }
}

TEST(RequestSummaryRowTest, ShowsTheTextsAndNoEmptyDueLine) {
  // Looks a label up by its key and gives nullopt when there is none, which keeps a missing label
  // distinct from one with empty text.
  const auto shown = [](const QWidget& row, const char* key) -> std::optional<QString> {
    const auto* text = row.findChild<core::ui::ThemedText*>(QString::fromLatin1(key));
    return text ? std::optional(text->text()) : std::nullopt;
  };
  // The request has no date of its own, so the row has to show the second installment's.
  RequestSummaryRow planned(request("kit", 9000, {}, {step(4500), step(4500, core::DateTime::local(2026, 4, 4, 12))}));
  planned.resize(360, 56);
  planned.show();
  EXPECT_EQ(shown(planned, "title"), "KIT");
  EXPECT_EQ(shown(planned, "dueLine"), QString::fromUtf8("2 payments · final due Sat, Apr 4"));
  EXPECT_EQ(shown(planned, "trailing"), "$90");

  RequestSummaryRow undated(request("fees", 4000));
  EXPECT_EQ(shown(undated, "dueLine"), std::nullopt) << "only the title on the left";
  EXPECT_EQ(shown(undated, "trailing"), "$40");
}

}  // namespace
}  // namespace qv::dues
