/*
 * Builds the narrow History screen as one scrolling column whose sections depend on the role.
 * Payments of the whole ledger or of one member first become PaymentItem values, so PaymentsList
 * can build its rows the same way for both. The widgets are made once, in the constructors, and
 * nothing here refreshes them, so changed data needs a new HistoryTab. Headings, lists and cards
 * are recorded as they are added, which keeps the accessors in screen order.
 */
#include "features/dues/views/history_tab.h"

#include <QBoxLayout>
#include <QScrollArea>

#include "core/formatting/money_format.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/dues/views/history_views.h"
#include "features/dues/views/payment_entry_row.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;

constexpr int kHistoryBottomRoom = 96;

ui::ThemedText* faintLine(const QString& text) {
  return new ui::ThemedText(
      text, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withSize(13).withColor(theme.pav.faint); });
}

}  // namespace

std::vector<PaymentItem> paymentItemsOf(const std::vector<RecentPayment>& recent) {
  std::vector<PaymentItem> items;
  for (const RecentPayment& item : recent) items.push_back({item.paid, item.member});
  return items;
}

// Leaves the member unset, so the titles fall back to the request's title even if showMember is
// true.
std::vector<PaymentItem> paymentItemsOf(const std::vector<PaidEntry>& own) {
  std::vector<PaymentItem> items;
  for (const PaidEntry& paid : own) items.push_back({paid, std::nullopt});
  return items;
}

PaymentsList::PaymentsList(const std::vector<PaymentItem>& items, bool showMember, const QString& emptyText,
                           QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The empty text counts as a title, so titles() has one entry both for no payments and for a
  // single one.
  if (items.empty()) {
    m_titles << emptyText;
    column->addWidget(faintLine(emptyText));
    return;
  }
  for (const PaymentItem& item : items) {
    const QString title = showMember && item.member
                              ? item.member->name + QStringLiteral(" · ") + item.paid.request.title
                              : item.paid.request.title;
    m_titles << title;
    column->addWidget(new PaymentEntryRow(item.paid.entry, title, std::nullopt, {}));
  }
}

HistoryTab::HistoryTab(QWidget* tabBar, bool manager, const TeamLedger& ledger, const std::optional<MemberBalance>& row,
                       std::function<void(const SharePair&)> openMember, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("history_tab"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 16, 20, kHistoryBottomRoom);
  column->setSpacing(0);
  // A null tab bar is skipped; otherwise adding it to the layout makes it a child of content.
  if (tabBar) column->addWidget(tabBar, 0, Qt::AlignLeft);
  // Appends to the column at once, so a section has to be opened before its widgets are added.
  const auto section = [&](const QString& heading) {
    m_headings << heading;
    column->addSpacing(24);
    column->addWidget(new ui::PavSectionHeader(heading));
    column->addSpacing(8);
  };
  if (manager) {
    section(QStringLiteral("Recent payments"));
    auto* recent = new PaymentsList(paymentItemsOf(recentPayments(ledger, kRecentPaymentsNarrow)), true,
                                    QStringLiteral("No payments yet."));
    m_lists.push_back(recent);
    column->addWidget(recent);
    const std::vector<RequestRow> finished = historyRequestRows(ledger);
    section(QStringLiteral("Closed requests · %1").arg(finished.size()));
    if (finished.empty()) column->addWidget(faintLine(QStringLiteral("Nothing has closed yet.")));
    for (const RequestRow& finishedRow : finished) {
      // The callback is copied into each card; moving it would leave the later cards without one.
      auto* card = new HistoryRequestCard(finishedRow, openMember);
      m_cards.push_back(card);
      column->addWidget(card);
      column->addSpacing(10);
    }
  } else {
    // Without a row the heading still shows a total, $0, and the list gets no items and shows its
    // empty text.
    section(QStringLiteral("Your payments · ") + core::formatCents(row ? memberPaidCents(*row) : 0) +
            QStringLiteral(" paid"));
    auto* own = new PaymentsList(row ? paymentItemsOf(memberPaymentEntries(*row)) : std::vector<PaymentItem>{}, false,
                                 QStringLiteral("Nothing paid yet this season."));
    m_lists.push_back(own);
    column->addWidget(own);
  }
  // Takes up the spare height, so a short history stays at the top.
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ui::makeVerticalScrollArea(content));
}

}  // namespace qv::dues
