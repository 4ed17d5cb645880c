/*
 * Fills the content widget of a hover row with an optional icon, a label, one trailing slot and an
 * optional chevron. The slot holds either a view supplied by the caller or a value text, which is
 * created when first needed and afterwards updated or hidden. Colours are passed on as functions
 * of the theme, not as fixed values. Hover, press and action handling stay in the base class,
 * which calls back for the bottom rule.
 */
#include "core/ui/layout/pav_list_row.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"

namespace qv::core::ui {

PavListRow::PavListRow(QString label, Options options, QWidget* parent)
    : PavHoverRow(new QWidget, std::move(options.action), parent),
      m_trailing(options.trailing != nullptr),
      m_bottomRule(options.bottomRule) {
  // The lambdas below capture this copy, because options ends with the constructor and they may be
  // called later.
  const std::optional<ThemeColor> tint = options.tint;
  const auto tinted = [tint](QColor (*fallback)(const AppTheme&)) -> ThemeColor {
    return [tint, fallback](const AppTheme& theme) { return tint ? (*tint)(theme) : fallback(theme); };
  };
  QWidget* content = child();
  content->setMinimumHeight(kMinHeight);
  auto* layout = new QHBoxLayout(content);
  const int side = options.sidePadding ? 20 : 0;
  layout->setContentsMargins(side, 12, side, 12);
  layout->setSpacing(0);
  if (!options.icon.isEmpty()) {
    m_icon = new ThemedIcon(options.icon, 19, tinted([](const AppTheme& t) { return t.pav.muted; }));
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addSpacing(13);
  }
  m_label = new ThemedText(label, [tint](const AppTheme& theme) {
    return theme.text.titleSmall.withWeight(600).withSize(14.5).withColor(tint ? (*tint)(theme)
                                                                               : theme.scheme.onSurface);
  });
  m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(m_label, 1, Qt::AlignVCenter);
  if (options.trailing) {
    layout->addWidget(options.trailing, 0, Qt::AlignVCenter);
  } else if (!options.value.isEmpty()) {
    // The label must already be in the layout, as setValue looks it up to find the insertion
    // point.
    setValue(options.value);
  }
  if (options.chevron) {
    layout->addSpacing(8);
    m_chevron =
        new ThemedIcon(QStringLiteral("chevron_right"), 18, tinted([](const AppTheme& t) { return t.pav.faint; }));
    layout->addWidget(m_chevron, 0, Qt::AlignVCenter);
  }
  setAccessibleName(label);
  // Replaces the policy the base class copied from the content widget while that was still empty.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PavListRow::setValue(const QString& value) {
  if (m_trailing) return;
  if (!m_value) {
    if (value.isEmpty()) return;
    m_value = new ThemedText(
        value, [](const AppTheme& theme) { return theme.text.bodySmall.withSize(13).withColor(theme.pav.faint); },
        {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    m_value->setMaximumWidth(160);
    auto* layout = static_cast<QHBoxLayout*>(child()->layout());
    // Inserting right after the label keeps the value ahead of the chevron even when it is created
    // after construction.
    layout->insertWidget(layout->indexOf(m_label) + 1, m_value, 0, Qt::AlignVCenter);
    return;
  }
  m_value->setText(value);
  // A hidden widget takes no room in the layout, so the label gets the width back.
  m_value->setVisible(!value.isEmpty());
}

void PavListRow::paintOverBand(QPainter& painter) {
  if (m_bottomRule) painter.fillRect(QRectF(0, height() - 1, width(), 1), pavThemeOf(this).rule);
}

}  // namespace qv::core::ui
