/*
 * Places two cards side by side or stacked, depending on the width. arrange does both the
 * measuring and the placing, so the height reported to the parent layout and the geometry given to
 * the cards come from the same sums.
 */
#include "features/schedule/views/hq/team_hq_card_pair.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>

namespace qv::schedule {

namespace {

// A card without a hint of its own (a fixed height only) takes its bounds.
int heightAt(const QWidget* widget, int width) {
  const int wanted = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
  return std::clamp(wanted, widget->minimumHeight(), widget->maximumHeight());
}

}  // namespace

TeamHqCardPair::TeamHqCardPair(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second) {
  setObjectName(QStringLiteral("team_hq_card_pair"));
  m_first->setParent(this);
  m_second->setParent(this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// With apply false it just measures. Side by side, the first card gets two thirds of what the gap
// leaves, rounded down, and the second the rest: 901 splits into 600 and 301, with no pixel lost.
// Each card keeps its own height and the taller sets the pair's; stacked, the heights and the gap
// add up.
int TeamHqCardPair::arrange(int width, bool apply) const {
  if (sideBySideAt(width)) {
    const int firstWidth = (width - kGap) * 2 / 3;
    const int secondWidth = width - kGap - firstWidth;
    const int firstHeight = heightAt(m_first, firstWidth);
    const int secondHeight = heightAt(m_second, secondWidth);
    if (apply) {
      m_first->setGeometry(0, 0, firstWidth, firstHeight);
      m_second->setGeometry(firstWidth + kGap, 0, secondWidth, secondHeight);
    }
    return std::max(firstHeight, secondHeight);
  }
  const int firstHeight = heightAt(m_first, width);
  const int secondHeight = heightAt(m_second, width);
  if (apply) {
    m_first->setGeometry(0, 0, width, firstHeight);
    m_second->setGeometry(0, firstHeight + kGap, width, secondHeight);
  }
  return firstHeight + kGap + secondHeight;
}

int TeamHqCardPair::heightForWidth(int width) const { return arrange(width, false); }

QSize TeamHqCardPair::sizeHint() const { return {kSideBySideWidth, arrange(kSideBySideWidth, false)}; }

QSize TeamHqCardPair::minimumSizeHint() const {
  return {std::max(m_first->minimumSizeHint().width(), m_second->minimumSizeHint().width()), 0};
}

void TeamHqCardPair::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(event->size().width(), true);
}

bool TeamHqCardPair::event(QEvent* event) {
  // A card that grew or shrank asks for the pair's geometry again.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    // Placed here too, because a parent that leaves the pair's size unchanged causes no resize
    // event.
    arrange(width(), true);
  }
  return QWidget::event(event);
}

}  // namespace qv::schedule
