#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/dues_enums.h"

namespace qv::dues {

// A manager gets Balances, Requests and History; anybody else My balance
// and History.
std::vector<PaymentsTab> duesTabsFor(bool manager);
QString duesTabLabel(PaymentsTab tab, bool manager);

// One tab of the bar: filled while it is the current one.
class DuesTabButton : public core::ui::InkPressable {
 public:
  DuesTabButton(PaymentsTab tab, const QString& label, std::function<void()> action, QWidget* parent = nullptr);

  PaymentsTab tab() const { return m_tab; }
  const QString& label() const { return m_label; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void pressableChanged() override { update(); }

 private:
  PaymentsTab m_tab;
  QString m_label;
};

// The dues screen's tabs in a pill-shaped bar. Tapping a tab, the current
// one too, reports it; the screen sets the current tab.
class DuesTabBar : public core::ui::ThemeAware<QWidget> {
 public:
  DuesTabBar(PaymentsTab current, std::function<void(PaymentsTab)> chosen, bool manager, QWidget* parent = nullptr);

  void setCurrent(PaymentsTab current);
  const std::vector<DuesTabButton*>& tabs() const { return m_tabs; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<DuesTabButton*> m_tabs;
};

}  // namespace qv::dues
