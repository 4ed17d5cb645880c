/*
 * Turns a finished request into the texts and widgets that explain how it ended. The free
 * functions derive the billed sum, the end date, the status line and the unpaid shares from a
 * RequestRow, and HistoryRequestCard arranges them by two flags, cancelled and settled. Cancelled
 * is tested first throughout, because such a request shows neither money nor debtors.
 * CollectedProgressStrip stands apart and works from two plain sums of cents.
 */
#include "features/dues/views/history_views.h"

#include <QBoxLayout>
#include <QPainter>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/models/cents.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr double kHistoryCardRadius = 14;
constexpr ui::TextLayoutOptions kTitleWrap{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2, .elide = true};

}  // namespace

// Adds with saturatingAddCents instead of a plain +, whose signed overflow would be undefined. A
// request without shares bills 0.
qint64 requestBilledCents(const RequestRow& row) {
  qint64 billed = 0;
  for (const auto& [share, member] : row.pairs) billed = saturatingAddCents(billed, shareDueCents(share));
  return billed;
}

// The order decides when several dates are set: closed on Mar 12 and settled on Mar 20 reads "MAR
// 12". The creation date is the last resort, so there is a date in every case.
QString historyEndDate(const PaymentRequest& request) {
  const core::DateTime end = request.closedAt    ? *request.closedAt
                             : request.settledAt ? *request.settledAt
                                                 : request.createdAt;
  return core::formatMonthDayUpper(end);
}

// Cancelled has to be tested first, since a cancelled request can carry a closing date too.
// Otherwise the counts follow: two shares, one of them settled, closed on Mar 12, read "CLOSED MAR
// 12 · 1/2 PAID".
QString historyStatusLine(const RequestRow& row) {
  const QString end = historyEndDate(row.request);
  if (row.request.isCancelled()) return QStringLiteral("CANCELLED ") + end + QStringLiteral(" · NOBODY OWED THIS");
  return QStringLiteral("%1 %2 · %3/%4 PAID")
      .arg(isRequestSettled(row) ? QStringLiteral("SETTLED") : QStringLiteral("CLOSED"), end)
      .arg(settledShareCount(row))
      .arg(row.pairs.size());
}

// Copies the pairs, so the result can outlive the row and be moved into the card's list.
std::vector<SharePair> unpaidPairs(const RequestRow& row) {
  std::vector<SharePair> unpaid;
  for (const SharePair& pair : row.pairs) {
    if (shareOwedCents(pair.first) > 0) unpaid.push_back(pair);
  }
  return unpaid;
}

// The row is read only during construction, so the card does not follow later changes. The style
// callbacks capture the flags by value, because these locals are gone once the constructor
// returns.
HistoryRequestCard::HistoryRequestCard(const RequestRow& row, std::function<void(const SharePair&)> openMember,
                                       QWidget* parent)
    : ThemeAware<QWidget>(parent), m_status(historyStatusLine(row)) {
  setObjectName(QStringLiteral("history_request_card"));
  const bool cancelled = row.request.isCancelled();
  const bool settled = isRequestSettled(row);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(
      new ui::ThemedText(
          row.request.title,
          [cancelled](const core::AppTheme& theme) {
            return theme.text.titleSmall.withSize(15).withColor(cancelled ? theme.pav.muted : theme.scheme.onSurface);
          },
          kTitleWrap),
      1);
  if (!cancelled) {
    m_amount = formatCents(requestPaidCents(row));
    top->addWidget(new ui::ThemedText(m_amount,
                                      [](const core::AppTheme& theme) {
                                        return core::monoTextStyle(theme.pav, 14, {.color = theme.scheme.onSurface});
                                      }),
                   0, Qt::AlignTop);
    // The billed part is a label of its own because it is smaller and muted, while m_amount joins
    // both. With 5000 cents paid of two shares of 4000, it becomes "$50 of $80".
    if (!settled) {
      const QString billed = QStringLiteral(" of ") + formatCents(requestBilledCents(row));
      m_amount += billed;
      top->addWidget(new ui::ThemedText(billed,
                                        [](const core::AppTheme& theme) {
                                          return core::monoTextStyle(theme.pav, 11, {.color = theme.pav.muted});
                                        }),
                     0, Qt::AlignTop);
    }
  }
  column->addLayout(top);
  column->addWidget(new ui::ThemedText(m_status, [cancelled, settled](const core::AppTheme& theme) {
    const QColor color = cancelled ? theme.pav.muted : settled ? theme.pav.duesPaid : theme.pav.duesDue;
    return core::eyebrowTextStyle(theme.pav, 10, {.color = color, .spacingFactor = 0.1});
  }));
  if (!cancelled && !settled) {
    std::vector<SharePair> unpaid = unpaidPairs(row);
    // Without debtors m_unpaid stays null, as it does for settled and cancelled requests, so users
    // of unpaidList() must check it.
    if (!unpaid.empty()) {
      m_unpaid = new UnpaidList(std::move(unpaid), std::move(openMember));
      column->addSpacing(4);
      column->addWidget(m_unpaid);
    }
  }
}

void HistoryRequestCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole line inside the
  // widget; on the bare rect its outer half would be cut off. No brush is set, so the inside is
  // not filled.
  painter.setPen(QPen(core::pavThemeOf(this).rule, 1));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHistoryCardRadius, kHistoryCardRadius);
}

// Nothing billed gives a fraction of 0 instead of a division by zero. The casts come before the
// division, since in whole cents 3000 / 12000 would be 0 and not 0.25.
CollectedProgressStrip::CollectedProgressStrip(qint64 collectedCents, qint64 billedCents, QWidget* parent)
    : QWidget(parent),
      m_label(formatCents(collectedCents) + QStringLiteral(" / ") + formatCents(billedCents)),
      m_fraction(billedCents > 0 ? static_cast<double>(collectedCents) / static_cast<double>(billedCents) : 0.0) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(
      new ui::PavProgressBar(
          m_fraction, {.fillColor = [](const core::AppTheme& theme) { return theme.pav.duesPaid; }, .height = 4}),
      1, Qt::AlignVCenter);
  row->addWidget(new ui::ThemedText(m_label, [](const core::AppTheme& theme) {
    return core::monoTextStyle(theme.pav, 11, {.color = theme.pav.muted});
  }));
}

}  // namespace qv::dues
