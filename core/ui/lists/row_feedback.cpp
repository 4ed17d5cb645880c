/*
 * Fades a highlight per row by keeping one entry, with its own animation, for each row that is lit
 * or moving. setTarget finds or creates the entry and starts the animation. Each tick goes through
 * step, which stores the opacity and repaints the row, and the end goes through finish, which
 * drops an entry that reached zero. opacity reads the stored value, zero for an untracked row.
 */
#include "core/ui/lists/row_feedback.h"

#include <QAbstractItemView>
#include <QVariantAnimation>
#include <algorithm>

#include "core/ui/layout/pav_hover_row.h"

namespace qv::core::ui {

RowFeedback::RowFeedback(QAbstractItemView* view) : QObject(view), m_view(view) {}

RowFeedback::Band* RowFeedback::find(const QModelIndex& index) {
  const auto band = std::find_if(m_bands.begin(), m_bands.end(), [&](const Band& b) { return b.index == index; });
  return band == m_bands.end() ? nullptr : &*band;
}

double RowFeedback::opacity(const QModelIndex& index) const {
  for (const Band& band : m_bands) {
    if (band.index == index) return band.opacity;
  }
  return 0;
}

void RowFeedback::setTarget(const QModelIndex& index, double opacity) {
  dropRemovedRows();
  if (!index.isValid()) return;
  Band* band = find(index);
  if (!band) {
    if (opacity == 0) return;
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(PavHoverRow::kAnimationMs);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, animation](const QVariant& value) { step(animation, value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this, animation] { finish(animation); });
    // The pointer taken here holds only until m_bands next grows or shrinks, so it is not kept
    // beyond this call.
    m_bands.push_back({QPersistentModelIndex(index), 0, animation});
    band = &m_bands.back();
  }
  QVariantAnimation* animation = band->animation;
  // A repeated request for the same target must not restart the fade, or a stream of them would
  // hold it back.
  if (animation->endValue().isValid() && animation->endValue().toDouble() == opacity) return;
  animation->stop();
  // Starting from the current opacity avoids a jump: a fade to 0.12 that is reversed at 0.06 goes
  // down from 0.06, again over the full duration.
  animation->setStartValue(band->opacity);
  animation->setEndValue(opacity);
  animation->start();
}

void RowFeedback::dropRemovedRows() {
  std::erase_if(m_bands, [](const Band& band) {
    if (band.index.isValid()) return false;
    band.animation->stop();
    band.animation->deleteLater();
    return true;
  });
}

void RowFeedback::step(QVariantAnimation* animation, double opacity) {
  const auto band =
      std::find_if(m_bands.begin(), m_bands.end(), [&](const Band& b) { return b.animation == animation; });
  if (band == m_bands.end()) return;
  band->opacity = opacity;
  if (band->index.isValid()) m_view->viewport()->update(m_view->visualRect(band->index));
}

// A band faded out, or one whose row went away, is dropped.
void RowFeedback::finish(QVariantAnimation* animation) {
  const auto band =
      std::find_if(m_bands.begin(), m_bands.end(), [&](const Band& b) { return b.animation == animation; });
  if (band == m_bands.end() || (band->opacity > 0 && band->index.isValid())) return;
  // This runs inside the animation's own signal, so its deletion has to wait for the event loop.
  animation->deleteLater();
  m_bands.erase(band);
}

}  // namespace qv::core::ui
