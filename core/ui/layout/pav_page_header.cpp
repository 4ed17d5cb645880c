/*
 * Computes the geometry of a heading block and its action widgets by hand, with no layout on the
 * outer widget. The same function measures and places, so the height reported for a width and the
 * positions set on resize come from the same arithmetic. Depending on the width, the actions go in
 * a row to the right of the heading or in wrapped lines under it. The heading block itself uses an
 * ordinary Qt layout.
 */
#include "core/ui/layout/pav_page_header.h"

#include <QLayoutItem>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::core::ui {

namespace {

// What a layout would give the widget: its hint within its own limits.
QSize preferredSize(QWidget* widget) { return QWidgetItem(widget).sizeHint(); }

// The plain hint would miss wrapping, where a narrower width makes the widget taller.
int heightAt(const QWidget* widget, int width) {
  return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

}  // namespace

PavPageHeader::PavPageHeader(QString title, QWidget* subtitle, std::vector<QWidget*> actions, QMargins padding,
                             QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)), m_padding(padding) {
  m_heading = new QWidget(this);
  auto* column = new QVBoxLayout(m_heading);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_title = new ThemedText(title, [](const AppTheme& theme) { return theme.text.displaySmall; }, {.maxLines = 2});
  column->addWidget(m_title);
  if (subtitle) {
    column->addSpacing(7);
    column->addWidget(subtitle);
  }
  // No layout adopts the actions, so they get their parent here and their place in arrange.
  for (QWidget* action : m_actions) action->setParent(this);
  setAccessibleName(title);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

bool PavPageHeader::stacksAt(int width) const {
  const int inner = width - m_padding.left() - m_padding.right();
  // Two actions need 360 + 300 = 660 inside the padding. With 32 at each side, a width of 724
  // keeps them beside the heading and 723 stacks them.
  return !m_actions.empty() && inner < 360 + 150 * int(m_actions.size());
}

int PavPageHeader::arrange(int width, bool apply) const {
  const int inner = std::max(0, width - m_padding.left() - m_padding.right());
  std::vector<QSize> sizes;
  for (QWidget* action : m_actions) sizes.push_back(preferredSize(action));
  const int top = m_padding.top();
  const int left = m_padding.left();
  int height = 0;
  if (stacksAt(width)) {
    const int headingHeight = heightAt(m_heading, inner);
    const std::vector<QRect> rects = wrapRects(sizes, inner, kActionGap, kActionGap);
    int actionsHeight = 0;
    // QRect::bottom() is the last row inside the rectangle, so the height used is one more.
    for (const QRect& r : rects) actionsHeight = std::max(actionsHeight, r.bottom() + 1);
    if (apply) {
      m_heading->setGeometry(left, top, inner, headingHeight);
      for (size_t i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setGeometry(rects[i].translated(left, top + headingHeight + 14));
    }
    height = headingHeight + 14 + actionsHeight;
  } else {
    int actionsWidth = 0;
    int actionsHeight = 0;
    for (const QSize& size : sizes) {
      // The gap is left out before the first action: widths of 80 and 100 give 80 + 10 + 100 =
      // 190.
      actionsWidth += size.width() + (actionsWidth > 0 ? kActionGap : 0);
      actionsHeight = std::max(actionsHeight, size.height());
    }
    // The 20 separates heading and actions: with 660 inside and actions 190 wide, the heading gets
    // 450. The same 20 is used for x below and must match.
    const int headingWidth = std::max(0, inner - (m_actions.empty() ? 0 : actionsWidth + 20));
    const int headingHeight = heightAt(m_heading, headingWidth);
    if (apply) {
      m_heading->setGeometry(left, top, headingWidth, headingHeight);
      int x = left + headingWidth + 20;
      for (size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i]->setGeometry(x, top + 4, sizes[i].width(), sizes[i].height());
        x += sizes[i].width() + kActionGap;
      }
    }
    // Actions are placed 4 pixels down, so that offset counts toward the height they need.
    height = std::max(headingHeight, m_actions.empty() ? 0 : actionsHeight + 4);
  }
  return height + m_padding.top() + m_padding.bottom();
}

QSize PavPageHeader::sizeHint() const {
  // The narrowest width at which stacksAt is false, so the hint describes the side-by-side form.
  const int width = 360 + 150 * int(m_actions.size()) + m_padding.left() + m_padding.right();
  return QSize(width, heightForWidth(width));
}

// Leaves the content out, so a parent may shrink the header to its padding; arrange then works
// with an inner width of 0.
QSize PavPageHeader::minimumSizeHint() const { return QSize(m_padding.left() + m_padding.right(), 0); }

int PavPageHeader::heightForWidth(int width) const { return arrange(width, false); }

void PavPageHeader::resizeEvent(QResizeEvent*) { arrange(width(), true); }

}  // namespace qv::core::ui
