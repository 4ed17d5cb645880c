#include "core/ui/layout/pav_page_header.h"

#include <QVBoxLayout>
#include <QLayoutItem>
#include <algorithm>

#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::core::ui {

namespace {

// What a layout would give the widget: its hint within its own limits.
QSize preferredSize(QWidget* widget) { return QWidgetItem(widget).sizeHint(); }

int heightAt(const QWidget* widget, int width) {
  return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

}  // namespace

PavPageHeader::PavPageHeader(QString title, QWidget* subtitle, std::vector<QWidget*> actions, QMargins padding,
                             QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), padding_(padding) {
  heading_ = new QWidget(this);
  auto* column = new QVBoxLayout(heading_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  title_ = new ThemedText(title, [](const AppTheme& theme) { return theme.text.displaySmall; }, {.maxLines = 2});
  column->addWidget(title_);
  if (subtitle) {
    column->addSpacing(7);
    column->addWidget(subtitle);
  }
  for (QWidget* action : actions_) action->setParent(this);
  setAccessibleName(title);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

bool PavPageHeader::stacksAt(int width) const {
  const int inner = width - padding_.left() - padding_.right();
  return !actions_.empty() && inner < 360 + 150 * int(actions_.size());
}

int PavPageHeader::arrange(int width, bool apply) const {
  const int inner = std::max(0, width - padding_.left() - padding_.right());
  std::vector<QSize> sizes;
  for (QWidget* action : actions_) sizes.push_back(preferredSize(action));
  const int top = padding_.top();
  const int left = padding_.left();
  int height = 0;
  if (stacksAt(width)) {
    const int headingHeight = heightAt(heading_, inner);
    const std::vector<QRect> rects = wrapRects(sizes, inner, kActionGap, kActionGap);
    int actionsHeight = 0;
    for (const QRect& r : rects) actionsHeight = std::max(actionsHeight, r.bottom() + 1);
    if (apply) {
      heading_->setGeometry(left, top, inner, headingHeight);
      for (size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->setGeometry(rects[i].translated(left, top + headingHeight + 14));
    }
    height = headingHeight + 14 + actionsHeight;
  } else {
    int actionsWidth = 0;
    int actionsHeight = 0;
    for (const QSize& size : sizes) {
      actionsWidth += size.width() + (actionsWidth > 0 ? kActionGap : 0);
      actionsHeight = std::max(actionsHeight, size.height());
    }
    const int headingWidth = std::max(0, inner - (actions_.empty() ? 0 : actionsWidth + 20));
    const int headingHeight = heightAt(heading_, headingWidth);
    if (apply) {
      heading_->setGeometry(left, top, headingWidth, headingHeight);
      int x = left + headingWidth + 20;
      for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->setGeometry(x, top + 4, sizes[i].width(), sizes[i].height());
        x += sizes[i].width() + kActionGap;
      }
    }
    height = std::max(headingHeight, actions_.empty() ? 0 : actionsHeight + 4);
  }
  return height + padding_.top() + padding_.bottom();
}

QSize PavPageHeader::sizeHint() const {
  const int width = 360 + 150 * int(actions_.size()) + padding_.left() + padding_.right();
  return QSize(width, heightForWidth(width));
}

QSize PavPageHeader::minimumSizeHint() const { return QSize(padding_.left() + padding_.right(), 0); }

int PavPageHeader::heightForWidth(int width) const { return arrange(width, false); }

void PavPageHeader::resizeEvent(QResizeEvent*) { arrange(width(), true); }

}  // namespace qv::core::ui
