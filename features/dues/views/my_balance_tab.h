#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "features/dues/models/team_ledger.h"

namespace qv::dues {

class BalanceCard;
class RequestShareCard;

struct MyBalanceActions {
  std::function<void()> paid;                         // "I paid": the whole balance
  std::function<void(const RequestShare&)> payShare;  // "Record payment" on one request
};

// A player's own tab: the balance card, what is still owed and what is
// paid on open requests, and a note on who sees what. `tabBar` is the
// screen's, taken over.
class MyBalanceTab : public QWidget {
 public:
  MyBalanceTab(QWidget* tabBar, const std::optional<MemberBalance>& row, bool wide, MyBalanceActions actions,
               QWidget* parent = nullptr);

  BalanceCard* card() const { return m_card; }
  const std::vector<RequestShareCard*>& owingCards() const { return m_owing; }
  const std::vector<RequestShareCard*>& paidCards() const { return m_paid; }
  QStringList sectionTitles() const { return m_sections; }

 private:
  BalanceCard* m_card;
  std::vector<RequestShareCard*> m_owing;
  std::vector<RequestShareCard*> m_paid;
  QStringList m_sections;
};

}  // namespace qv::dues
