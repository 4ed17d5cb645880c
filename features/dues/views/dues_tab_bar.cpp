/*
 * Draws the strip of dues tabs and passes taps on. The manager flag picks the tabs and their
 * labels, the bar builds one button for each, and a tap runs the callback the bar was given.
 * Nothing here moves the highlight on a tap: the owner answers by calling setCurrent, which
 * selects the matching button, and the button's painting reads that state to choose its colours.
 */
#include "features/dues/views/dues_tab_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/records/enum_names.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;

constexpr int kInset = 3;
constexpr int kGap = 4;
constexpr double kTabHeight = 30;
constexpr double kTabPadding = 14;
constexpr double kLabelSize = 12.5;

core::TextStyle tabLabelStyle(const core::AppTheme& theme, bool current) {
  return theme.text.labelLarge.withSize(kLabelSize)
      .withWeight(600)
      .withColor(current ? theme.scheme.surface : theme.pav.muted);
}

}  // namespace

std::vector<PaymentsTab> duesTabsFor(bool manager) {
  if (manager) return {PaymentsTab::balances, PaymentsTab::requests, PaymentsTab::history};
  return {PaymentsTab::balances, PaymentsTab::history};
}

QString duesTabLabel(PaymentsTab tab, bool manager) {
  switch (tab) {
    case PaymentsTab::balances: return manager ? QStringLiteral("Balances") : QStringLiteral("My balance");
    case PaymentsTab::requests: return QStringLiteral("Requests");
    case PaymentsTab::history: return QStringLiteral("History");
  }
  // A value not listed above gets a null label; without this line control would run off the end of
  // the function, which is undefined.
  return {};
}

DuesTabButton::DuesTabButton(PaymentsTab tab, const QString& label, std::function<void()> action, QWidget* parent)
    : InkPressable(parent), m_tab(tab), m_label(label) {
  setObjectName(QStringLiteral("dues_tab_") + core::enumName(tab));
  setAccessibleRole(QAccessible::PageTab);
  setAccessibleName(label);
  setAction(std::move(action));
  setCursor(Qt::PointingHandCursor);
}

QSize DuesTabButton::sizeHint() const {
  // The flag changes just the colour, so this width fits both states and a tab keeps its size when
  // chosen. A label 50.2 wide gives 50.2 + 28 = 78.2, rounded up to 79.
  const double text = ui::measureText(tabLabelStyle(core::themeOf(this), true), m_label).width();
  return QSize(static_cast<int>(std::ceil(text + 2 * kTabPadding)), static_cast<int>(kTabHeight));
}

void DuesTabButton::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  const bool current = isSelected();
  if (current) painter.fillPath(shape, theme.scheme.onSurface);
  paintStateLayer(painter, shape, current ? theme.scheme.surface : theme.scheme.onSurface);
  ui::paintText(painter, QRectF(rect()), tabLabelStyle(theme, current), m_label,
                {.alignment = Qt::AlignCenter, .maxLines = 1, .elide = true});
}

DuesTabBar::DuesTabBar(PaymentsTab current, std::function<void(PaymentsTab)> chosen, bool manager, QWidget* parent)
    : ThemeAware<QWidget>(parent) {
  setObjectName(QStringLiteral("dues_tab_bar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kInset, kInset, kInset, kInset);
  row->setSpacing(kGap);
  for (const PaymentsTab tab : duesTabsFor(manager)) {
    // The layout makes the bar the button's parent, so m_tabs holds plain pointers that it must
    // not delete. The action keeps its own copy of the callback, which may be empty.
    auto* button = new DuesTabButton(tab, duesTabLabel(tab, manager), [chosen, tab] {
      if (chosen) chosen(tab);
    });
    m_tabs.push_back(button);
    row->addWidget(button);
  }
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCurrent(current);
}

void DuesTabBar::setCurrent(PaymentsTab current) {
  // A tab this bar doesn't have, such as requests without the manager flag, leaves no button
  // selected.
  for (DuesTabButton* tab : m_tabs) tab->setSelected(tab->tab() == current);
}

void DuesTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  painter.fillPath(shape, ui::withOpacity(core::themeOf(this).scheme.onSurface, 0.06));
}

}  // namespace qv::dues
