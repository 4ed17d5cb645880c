/*
 * Builds the vertical rail from a list of tabs and paints its entries. The constructor makes one
 * item per tab inside a scroll area, then puts a rule and the footer views below it, so a long
 * list scrolls while the footer stays in place. An item's click calls the shared callback with the
 * index of its tab. The selection is set when the rail is built, and the callback wrapper itself
 * does not change it.
 */
#include "core/ui/navigation/pav_side_nav.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/transparent_scroll_area.h"

namespace qv::core::ui {
namespace {

constexpr double kSideNavRadius = 11;
constexpr double kSideNavIconSize = 19;
constexpr double kMinHeight = 44;

}  // namespace

PavSideNavItem::PavSideNavItem(TeamTab tab, bool selected, std::function<void()> onTap, QWidget* parent)
    : NavPressable(parent), m_tab(std::move(tab)) {
  // The tab parameter has been moved from by now, so the body must read m_tab.
  setAccessibleName(m_tab.label);
  setSelected(selected);
  setAction(std::move(onTap));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Zero gives an empty string, which paintEvent takes as a sign to reserve no space for a number.
QString PavSideNavItem::countText() const { return m_tab.count() > 0 ? QString::number(m_tab.count()) : QString(); }

QSize PavSideNavItem::sizeHint() const {
  const double label = titleSmallStyle(this).withSize(13).lineHeight();
  // The width is 212 less the list's side margins of 12 each, so 188. A label line of 20 gives 42
  // and is raised to 44, while one of 24 gives 46.
  return {PavSideNav::kWidth - 24, int(std::max(kMinHeight, std::ceil(label + 22)))};
}

void PavSideNavItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PavTheme& pav = pavThemeOf(this);
  QPainterPath box;
  box.addRoundedRect(rect(), kSideNavRadius, kSideNavRadius);
  if (isSelected()) painter.fillPath(box, withOpacity(onSurfaceColor(this), 0.07));
  paintFeedback(painter, box);
  if (isSelected()) {
    // The 2-pixel indicator takes the place of 2 of the 16 pixels of space.
    painter.save();
    // The clip makes the straight indicator follow the rounded corners of the box.
    painter.setClipPath(box);
    painter.fillRect(QRectF(0, 0, 2, height()), primaryColor(this));
    painter.restore();
  }
  double x = kLeftPadding;
  const QRectF icon(x, (height() - kSideNavIconSize) / 2, kSideNavIconSize, kSideNavIconSize);
  paintIcon(painter, icon, isSelected() ? m_tab.selectedIcon : m_tab.icon,
            isSelected() ? primaryColor(this) : pav.faint, kSideNavIconSize);
  x = icon.right() + 12;
  // The count is placed first, from the right, and the label gets what is left. At a width of 188
  // the label starts at 16 + 19 + 12 = 47, and a count 12 wide moves its end from 172 to 152.
  double right = width() - 16;
  const QString count = countText();
  if (!count.isEmpty()) {
    const TextStyle style = monoTextStyle(pav, 10, {.color = pav.accent});
    const double countWidth = measureText(style, count).width();
    paintText(painter, QRectF(right - countWidth, 0, countWidth, height()), style, count);
    right -= countWidth + 8;
  }
  const TextStyle label = titleSmallStyle(this)
                              .withSize(13)
                              .withWeight(isSelected() ? 700 : 600)
                              .withColor(isSelected() ? onSurfaceColor(this) : pav.muted);
  paintText(painter, QRectF(x, 0, right - x, height()), label, m_tab.label);
}

PavSideNav::PavSideNav(std::vector<TeamTab> tabs, std::optional<int> selectedIndex, std::function<void(int)> onSelect,
                       std::vector<QWidget*> footer, QWidget* parent)
    : QWidget(parent) {
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* list = new QWidget;
  auto* entries = new QVBoxLayout(list);
  entries->setContentsMargins(12, 16, 12, 16);
  entries->setSpacing(2);
  for (int i = 0; i < int(tabs.size()); ++i) {
    // The callback and index are captured by value because the lambda outlives this constructor.
    // An empty callback is allowed and makes the click do nothing here.
    auto* item = new PavSideNavItem(tabs[size_t(i)], selectedIndex && *selectedIndex == i, [onSelect, i] {
      if (onSelect) onSelect(i);
    });
    m_items.push_back(item);
    entries->addWidget(item);
  }
  // The stretch keeps a short list at the top instead of spreading its entries over the height.
  entries->addStretch();
  QScrollArea* scroll = makeVerticalScrollArea(list);
  column->addWidget(scroll, 1);
  column->addWidget(new PavHairline);
  auto* foot = new QVBoxLayout;
  foot->setContentsMargins(12, 8, 12, 8);
  foot->setSpacing(0);
  for (QWidget* view : footer) foot->addWidget(view);
  // Adding this layout to the column gives the footer views the rail as their parent, so the rail
  // deletes them.
  column->addLayout(foot);
}

void PavSideNav::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), surfaceColor(this));
}

}  // namespace qv::core::ui
