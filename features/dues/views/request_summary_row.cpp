/*
 * Turns a payment request into the texts of its one-line summary and lays them out as a row. The
 * wording is worked out by a plain function that needs no widget; the row's constructor stores
 * that result and builds its labels from it. The row holds no reference to the request, so a
 * changed request needs a new row.
 */
#include "features/dues/views/request_summary_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/views/keyed_text.h"

namespace qv::dues {

namespace {

// A plan's final date: the request's own, else its last installment's.
std::optional<core::DateTime> finalDueDate(const PaymentRequest& request) {
  if (request.dueDate) return request.dueDate;
  // back() is undefined on an empty list, so callers must have installments; dueLineOf gets here
  // with two or more. This is the last entry in list order, not the latest date, and it may have
  // no date.
  return request.installments.back().dueDate;
}

std::optional<QString> dueLineOf(const PaymentRequest& request) {
  // One installment counts as a single payment and its own date is not read: without a date on the
  // request itself there is no due line.
  if (request.installments.size() < 2) {
    if (!request.dueDate) return std::nullopt;
    return QStringLiteral("Due ") + core::formatWeekdayMonthDay(*request.dueDate);
  }
  const QString count = QStringLiteral("%1 payments").arg(request.installments.size());
  const std::optional<core::DateTime> last = finalDueDate(request);
  // A plan without any final date still says how many payments it has.
  if (!last) return count;
  return count + QStringLiteral(" · final due ") + core::formatWeekdayMonthDay(*last);
}

}  // namespace

RequestSummaryTexts requestSummaryTexts(const PaymentRequest& request) {
  const bool cancelled = request.isCancelled();
  return RequestSummaryTexts{
      .title = request.title,
      .dueLine = dueLineOf(request),
      .trailing = cancelled ? QStringLiteral("Cancelled") : core::formatCents(request.amountCents),
      .cancelled = cancelled};
}

RequestSummaryRow::RequestSummaryRow(const PaymentRequest& request, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_texts(requestSummaryTexts(request)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(12);

  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  left->addWidget(keyedText(m_texts.title, "title", [](const core::AppTheme& theme) {
    return theme.text.titleSmall.withColor(theme.scheme.onSurface);
  }));
  // Without a due line no label is made, so looking one up by its key finds nothing.
  if (m_texts.dueLine) {
    left->addWidget(keyedText(*m_texts.dueLine, "dueLine", [](const core::AppTheme& theme) {
      return theme.text.bodySmall.withColor(theme.pav.muted);
    }));
  }
  row->addLayout(left, 1);

  core::ui::ThemeTextStyle trailingStyle;
  if (m_texts.cancelled) {
    trailingStyle = [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); };
  } else {
    trailingStyle = [](const core::AppTheme& theme) {
      return core::monoTextStyle(theme.pav, 15, {.color = theme.scheme.onSurface});
    };
  }
  row->addWidget(keyedText(m_texts.trailing, "trailing", std::move(trailingStyle)), 0, Qt::AlignVCenter);
  // The due line is left out of the accessible name.
  setAccessibleName(m_texts.title + QStringLiteral(", ") + m_texts.trailing);
}

}  // namespace qv::dues
