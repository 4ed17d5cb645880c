#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/dues/models/ledger_queries.h"
#include "features/dues/views/member_rows.h"

namespace qv::dues {

class HistoryRequestCard;

inline constexpr int kRecentPaymentsNarrow = 12;
inline constexpr int kRecentPaymentsPanel = 8;

// A recorded payment as a list shows it, with its member when known.
struct PaymentItem {
  PaidEntry paid;
  std::optional<MemberBalance> member;
};
std::vector<PaymentItem> paymentItemsOf(const std::vector<RecentPayment>& recent);
std::vector<PaymentItem> paymentItemsOf(const std::vector<PaidEntry>& own);

// Recorded payments, one row each, or the empty text.
class PaymentsList : public QWidget {
 public:
  PaymentsList(const std::vector<PaymentItem>& items, bool showMember, const QString& emptyText,
               QWidget* parent = nullptr);

  // Each row's title, in order; the empty text alone when there is none.
  const QStringList& titles() const { return m_titles; }

 private:
  QStringList m_titles;
};

// The History tab on narrow windows: for a manager the latest payments and
// the finished requests, for anybody else their own payments. `tabBar` is
// the screen's, taken over.
class HistoryTab : public QWidget {
 public:
  HistoryTab(QWidget* tabBar, bool manager, const TeamLedger& ledger, const std::optional<MemberBalance>& row,
             std::function<void(const SharePair&)> openMember, QWidget* parent = nullptr);

  const QStringList& headings() const { return m_headings; }
  const std::vector<PaymentsList*>& lists() const { return m_lists; }
  const std::vector<HistoryRequestCard*>& cards() const { return m_cards; }

 private:
  QStringList m_headings;
  std::vector<PaymentsList*> m_lists;
  std::vector<HistoryRequestCard*> m_cards;
};

}  // namespace qv::dues
