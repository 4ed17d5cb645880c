#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/team_ledger.h"
#include "features/dues/views/member_rows.h"

namespace qv::dues {

// The sum of the due amounts over the request's shares.
qint64 requestBilledCents(const RequestRow& row);
// The day a finished request ended: closed, else settled, else created, as "OCT 12".
QString historyEndDate(const PaymentRequest& request);
// "SETTLED OCT 12 · 14/14 PAID", "CLOSED OCT 12 · 11/14 PAID", or for a
// cancelled request "CANCELLED OCT 12 · NOBODY OWED THIS".
QString historyStatusLine(const RequestRow& row);
// The shares that still owe, with their members, in row order.
std::vector<SharePair> unpaidPairs(const RequestRow& row);

// A finished request on the History tab: what it collected of what it
// billed, how it ended, and who did not pay; a cancelled one shows no money.
class HistoryRequestCard : public core::ui::ThemeAware<QWidget> {
 public:
  HistoryRequestCard(const RequestRow& row, std::function<void(const SharePair&)> openMember,
                     QWidget* parent = nullptr);

  const QString& amountText() const { return m_amount; }  // empty for a cancelled request
  const QString& statusLine() const { return m_status; }
  UnpaidList* unpaidList() const { return m_unpaid; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_amount;
  QString m_status;
  UnpaidList* m_unpaid = nullptr;
};

// A thin green bar of collected over billed and "$40 / $120".
class CollectedProgressStrip : public QWidget {
 public:
  CollectedProgressStrip(qint64 collectedCents, qint64 billedCents, QWidget* parent = nullptr);

  const QString& label() const { return m_label; }
  double fraction() const { return m_fraction; }

 private:
  QString m_label;
  double m_fraction;
};

}  // namespace qv::dues
