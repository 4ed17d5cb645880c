/*
 * Measures and paints a list row straight from the ListRow its model hands out. Painting keeps a
 * rectangle of free space and cuts the icon from its left, then the chevron and the value from its
 * right; the title, with the subtitle on two-line rows, gets what is left. The row height adds up
 * the same line heights and gap, so a change to the two-line layout has to be made in both places.
 */
#include "core/ui/lists/pav_list_row_delegate.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/theme/icon.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/lists/pav_list_model.h"

namespace qv::core::ui {

namespace {

constexpr double kIconGap = 13;
constexpr double kChevronGap = 8;
constexpr double kSubtitleGap = 2;
constexpr double kValueGap = 12;

}  // namespace

PavListRowDelegate::PavListRowDelegate(Options options, QObject* parent)
    : PavListDelegate({.bottomRule = options.bottomRule}, parent), m_options(options) {}

TextStyle PavListRowDelegate::titleStyle(const AppTheme& theme) {
  return theme.text.titleSmall.withWeight(600).withSize(14.5).withColor(theme.scheme.onSurface);
}

TextStyle PavListRowDelegate::subtitleStyle(const AppTheme& theme) {
  return theme.text.bodySmall.withSize(theme.components.listSubtitleSize).withColor(theme.pav.muted);
}

TextStyle PavListRowDelegate::valueStyle(const AppTheme& theme) {
  return theme.text.bodySmall.withSize(13).withColor(theme.pav.faint);
}

int PavListRowDelegate::rowHeight(const AppTheme& theme, const QModelIndex&, int) const {
  double text = titleStyle(theme).lineHeight();
  if (m_options.twoLines) text += kSubtitleGap + subtitleStyle(theme).lineHeight();
  // Text of 34.5 units gives 35 + 24 = 59; text of up to 20 stays at the minimum of 44. The index
  // plays no part, so the rows of a list share one height.
  return std::max(kMinHeight, int(std::ceil(text)) + 2 * kVerticalPadding);
}

void PavListRowDelegate::paintRow(QPainter& painter, const Row& row) const {
  // The cast is unchecked: the index has to come from a PavListModel itself, not from a proxy over
  // one.
  const ListRow content = static_cast<const PavListModel*>(row.index.model())->listRow(row.index.row());
  const AppTheme& theme = row.theme;
  QRectF free = row.rect;
  if (!content.icon.isEmpty()) {
    const QRectF icon(free.left(), free.center().y() - kIconSize / 2, kIconSize, kIconSize);
    paintIcon(painter, icon, content.icon, theme.pav.muted, kIconSize);
    free.setLeft(icon.right() + kIconGap);
  }
  if (m_options.chevron) {
    const QRectF chevron(free.right() - kChevronSize, free.center().y() - kChevronSize / 2, kChevronSize, kChevronSize);
    paintIcon(painter, chevron, QStringLiteral("chevron_right"), theme.pav.faint, kChevronSize);
    free.setRight(chevron.left() - kChevronGap);
  }
  if (!content.value.isEmpty()) {
    const TextStyle style = valueStyle(theme);
    // A value measuring 200 gets 160, so with the gap it takes at most 172 units from the title.
    const double width = std::min(kValueMaxWidth, measureText(style, content.value).width());
    paintText(painter, QRectF(free.right() - width, free.top(), width, free.height()), style, content.value,
              {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    free.setRight(free.right() - width - kValueGap);
  }
  const TextStyle title = titleStyle(theme);
  if (!m_options.twoLines) {
    paintText(painter, free, title, content.title);
    return;
  }
  const TextStyle subtitle = subtitleStyle(theme);
  const double block = title.lineHeight() + kSubtitleGap + subtitle.lineHeight();
  // Centred as a pair even when the subtitle is empty, so titles line up from row to row.
  const double top = free.center().y() - block / 2;
  paintText(painter, QRectF(free.left(), top, free.width(), title.lineHeight()), title, content.title);
  paintText(painter, QRectF(free.left(), top + title.lineHeight() + kSubtitleGap, free.width(), subtitle.lineHeight()),
            subtitle, content.subtitle);
}

}  // namespace qv::core::ui
