/*
 * Lays out a row of tabs across the bar and paints each as an icon over a label. The bar makes the
 * items from its list and wraps the shared callback so that each reports its own index. An item
 * takes its unread state from its tab, which decides both the dot and the spoken name. The bar
 * paints only the background, and the items paint over it.
 */
#include "core/ui/navigation/pav_tab_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {
namespace {

constexpr double kTabIconSize = 21;
constexpr double kDot = 7;
constexpr double kLabelSize = 10.5;
constexpr double kTabLabelGap = 4;

}  // namespace

PavTabBarItem::PavTabBarItem(TeamTab tab, bool selected, std::function<void()> onTap, QWidget* parent)
    : NavPressable(parent), m_tab(std::move(tab)) {
  // A dot cannot be heard, so the unread state is added to the name: Chat with a count of 1 is
  // read as "Chat, unread".
  setAccessibleName(m_tab.isUnread() ? m_tab.label + QStringLiteral(", unread") : m_tab.label);
  setSelected(selected);
  setAction(std::move(onTap));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize PavTabBarItem::sizeHint() const { return {64, PavTabBar::kHeight}; }

void PavTabBarItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath whole;
  whole.addRect(rect());
  paintFeedback(painter, whole);
  const PavTheme& pav = pavThemeOf(this);
  const QColor colour = isSelected() ? pav.accent : pav.faint;
  // Painted after the feedback, so hover and press do not tint the line.
  if (isSelected()) painter.fillRect(QRectF(0, 0, width(), 2), primaryColor(this));

  TextStyle label = labelSmallStyle(this).withSize(kLabelSize).withWeight(isSelected() ? 700 : 500).withColor(colour);
  const double labelHeight = label.lineHeight();
  // Icon, gap and label are centred as one block. With a height of 60 and a label line of 15, the
  // block is 21 + 4 + 15 = 40 and starts at 10.
  const double top = (height() - (kTabIconSize + kTabLabelGap + labelHeight)) / 2;
  const QRectF icon((width() - kTabIconSize) / 2, top, kTabIconSize, kTabIconSize);
  paintIcon(painter, icon, isSelected() ? m_tab.selectedIcon : m_tab.icon, colour, kTabIconSize);
  if (showsDot()) {
    // Over the icon's top-right corner: 1 above it, 3 beyond its right edge.
    const QRectF dot(icon.right() + 3 - kDot, icon.top() - 1, kDot, kDot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(primaryColor(this));
    painter.drawEllipse(dot);
  }
  paintText(painter, QRectF(4, icon.bottom() + kTabLabelGap, width() - 8, labelHeight), label, m_tab.label,
            {.alignment = Qt::AlignCenter});
}

// An index outside the list, such as -1, matches no tab and leaves the bar without a selection.
PavTabBar::PavTabBar(std::vector<TeamTab> tabs, int selectedIndex, std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent) {
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < int(tabs.size()); ++i) {
    auto* item = new PavTabBarItem(tabs[size_t(i)], i == selectedIndex, [onSelect, i] {
      // The check lets the bar be built without a callback, as the gallery does.
      if (onSelect) onSelect(i);
    });
    m_items.push_back(item);
    // The equal stretch shares out the width evenly whatever the length of the labels.
    row->addWidget(item, 1);
  }
}

void PavTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colorSchemeOf(this).surfaceContainerLow);
}

}  // namespace qv::core::ui
