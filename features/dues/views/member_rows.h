#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "features/dues/models/team_ledger.h"
#include "features/dues/state/dues_texts.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::dues {

// The icon of a dues status: a tick, a clock, an error mark, an empty circle.
QString duesStatusIcon(DuesStatus status);

// A member's line of the balances: status, name and label, what is owed
// (or, owing nothing, what was paid) and a chevron; the whole row is a tap.
class MemberBalanceRow : public core::ui::InkPressable {
 public:
  MemberBalanceRow(const MemberBalance& member, std::function<void()> tap, QWidget* parent = nullptr);

  const QString& name() const { return m_name; }
  const QString& amount() const { return m_amount; }
  const QString& caption() const { return m_caption; }  // "OWES" or "PAID"

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_name;
  QString m_amount;
  QString m_caption;
};

// An open request the member is not on, with "Add" (dimmed without an action).
class NotOnRequestRow : public QWidget {
 public:
  NotOnRequestRow(const PaymentRequest& request, std::function<void()> add, QWidget* parent = nullptr);

  core::ui::PavButton* addButton() const { return m_add; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::PavButton* m_add;
};

// "MAR 5" and "$40 from 2 players" over the titles it comes from.
QString comingUpLine(const UpcomingDue& due);
class ComingUpRow : public QWidget {
 public:
  explicit ComingUpRow(const UpcomingDue& due, QWidget* parent = nullptr);
};

using SharePair = std::pair<RequestShare, MemberBalance>;

// "$25 UNPAID": what the share still owes.
QString unpaidLabel(const RequestShare& share);
// The members who did not pay a request, framed; nothing at all when empty.
class UnpaidList : public QWidget {
 public:
  UnpaidList(std::vector<SharePair> pairs, std::function<void(const SharePair&)> action, QWidget* parent = nullptr);

  int lineCount() const { return m_lines; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_lines = 0;
};

}  // namespace qv::dues
