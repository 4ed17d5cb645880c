/*
 * Paints the parts a list row has in common and leaves the content to the subclass's paintRow. The
 * layers go from back to front: selected fill and indicator, hover band, content, rule. paint and
 * sizeHint take the same side padding off, so a subclass measures its row for the width it will be
 * given to paint in.
 */
#include "core/ui/lists/pav_list_delegate.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/lists/pav_list_view.h"

namespace qv::core::ui {

namespace {

// PavHoverRow's band: on-surface, fading in at both ends.
void paintBand(QPainter& painter, const QRectF& rect, const QColor& onSurface, double opacity) {
  const QColor band = withOpacity(onSurface, opacity);
  QLinearGradient gradient(rect.left(), 0, rect.right(), 0);
  // Between 12% and 88% of the width the band has its full opacity: in a row 500 wide, from 60 to
  // 440.
  gradient.setColorAt(0, Qt::transparent);
  gradient.setColorAt(0.12, band);
  gradient.setColorAt(0.88, band);
  gradient.setColorAt(1.0, Qt::transparent);
  painter.fillRect(rect, gradient);
}

}  // namespace

PavListDelegate::PavListDelegate(Options options, QObject* parent)
    : QAbstractItemDelegate(parent), m_options(options) {}

void PavListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const AppTheme& theme = themeOf(option.widget);
  const QRectF rect = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  // Paired with the restore at the end, so a pen, font or clip set in paintRow does not carry over
  // to the next row.
  painter->save();
  if (selected) {
    painter->fillRect(rect, withOpacity(theme.scheme.onSurface, kSelectedOpacity));
    painter->fillRect(QRectF(rect.left(), rect.top(), kIndicatorWidth, rect.height()), theme.scheme.primary);
  }
  const auto* view = qobject_cast<const PavListView*>(option.widget);
  // In a view of another class the opacity is 0 and no band is drawn.
  if (const double band = view ? view->bandOpacity(index) : 0; band > 0) {
    paintBand(*painter, rect, theme.scheme.onSurface, band);
  }
  const double side = m_options.sidePadding;
  paintRow(*painter, {theme, rect.adjusted(side, 0, -side, 0), index, selected});
  // QRectF::bottom() is top + height, unlike QRect's, so a row from 0 to 40 has its rule from 39
  // to 40. It is painted last, over the content.
  if (m_options.bottomRule) painter->fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), theme.pav.rule);
  painter->restore();
}

// Rows take the viewport's width, which the option does not carry.
QSize PavListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* view = qobject_cast<const PavListView*>(option.widget);
  const int width = view ? view->viewport()->width() : option.rect.width();
  // A viewport of 400 with a padding of 20 leaves 360 to measure in; the size returned still has
  // the full 400.
  const int inner = width - 2 * m_options.sidePadding;
  if (const std::optional<int> kept = keptRowHeight(index, inner)) return {width, *kept};
  return {width, rowHeight(themeOf(option.widget), index, inner)};
}

}  // namespace qv::core::ui
