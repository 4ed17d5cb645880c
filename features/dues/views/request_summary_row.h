#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/payment_request.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::dues {

// What a request's one-line summary says.
struct RequestSummaryTexts {
  QString title;
  // "Due Sat, Mar 7", or "3 payments · final due Sat, Mar 7"; none for a
  // single payment without a due date.
  std::optional<QString> dueLine;
  QString trailing;        // the amount per player, or "Cancelled"
  bool cancelled = false;  // the trailing text is muted
  bool operator==(const RequestSummaryTexts&) const = default;
};
RequestSummaryTexts requestSummaryTexts(const PaymentRequest& request);

// One payment request in a list of a season's requests: its title and due
// line on the left, its amount (or "Cancelled") on the right. Reads only.
class RequestSummaryRow : public core::ui::ThemeAware<QWidget> {
 public:
  explicit RequestSummaryRow(const PaymentRequest& request, QWidget* parent = nullptr);

  const RequestSummaryTexts& texts() const { return m_texts; }

 private:
  RequestSummaryTexts m_texts;
};

}  // namespace qv::dues
