#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "features/dues/models/team_ledger.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::dues {

// The members of the row who still owe something on it.
int unpaidShareCount(const RequestRow& row);
// "$60 PER PLAYER · 3 PAYMENTS OF $20 · $40 OVERDUE".
QString openRequestEyebrow(const RequestRow& row);

// An open request in the Requests list: collected of billed, its summary,
// and a bar of who paid; picked, it is outlined green.
class OpenRequestCard : public core::ui::InkPressable {
 public:
  OpenRequestCard(const RequestRow& row, bool picked, std::function<void()> tap, QWidget* parent = nullptr);

  const QString& figures() const { return m_figures; }      // "$40 / $120"
  const QString& paidCount() const { return m_paidCount; }  // "1/3 paid"

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_figures;
  QString m_paidCount;
};

// A member on the picked request's roster: their share's status and money,
// or "NOT ON THIS REQUEST · TAP TO ADD" without one.
class RequestRosterRow : public core::ui::InkPressable {
 public:
  RequestRosterRow(const QString& name, const std::optional<RequestShare>& share, std::function<void()> tap,
                   QWidget* parent = nullptr);

  const QString& label() const { return m_label; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_label;
};

// "All caught up." with "New request".
QWidget* allCaughtUpCard(std::function<void()> newRequest);

struct RequestsTabActions {
  std::function<void(const QString&)> pick;
  // The member and their share of the picked request, or none to add them.
  std::function<void(const MemberBalance&, const std::optional<RequestShare>&)> openMember;
  std::function<void()> nudge;  // none while a reminder runs
  std::function<void()> close;
  std::function<void()> newRequest;
};

// A manager's open requests on narrow windows: the cards, the picked one's
// roster with who is not on it yet, and closing it. `tabBar` is the
// screen's, taken over.
class RequestsTab : public QWidget {
 public:
  RequestsTab(QWidget* tabBar, const std::vector<RequestRow>& openRows, const std::optional<RequestRow>& picked,
              const std::vector<MemberBalance>& members, RequestsTabActions actions, QWidget* parent = nullptr);

  const std::vector<OpenRequestCard*>& cards() const { return m_cards; }
  const std::vector<RequestRosterRow*>& roster() const { return m_roster; }
  core::ui::PavButton* nudgeButton() const { return m_nudge; }
  QWidget* closeButton() const { return m_close; }

 private:
  std::vector<OpenRequestCard*> m_cards;
  std::vector<RequestRosterRow*> m_roster;
  core::ui::PavButton* m_nudge = nullptr;
  QWidget* m_close = nullptr;
};

}  // namespace qv::dues
