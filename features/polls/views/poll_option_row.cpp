#include "features/polls/views/poll_option_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/themed_text.h"
#include "features/polls/models/poll_texts.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;

constexpr double kBoxRadius = 12;
constexpr double kIconSize = 20;

}  // namespace

PollOptionRow::PollOptionRow(const PollOptionResult& option, PollOptionRowOptions options, QWidget* parent)
    : ThemeAware<ui::Pressable>(parent), m_option(option), m_options(std::move(options)) {
  setObjectName(QStringLiteral("poll_option_%1").arg(option.index));
  const bool leader = option.leader;
  const bool emphasised = m_options.multiSelect ? m_options.selected : leader;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(m_options.selectable ? QMargins(14, 12, 14, 12) : QMargins(0, 6, 0, 6));
  column->setSpacing(8);
  auto* line = new QHBoxLayout;
  line->setSpacing(10);

  QString icon;
  ui::ThemeColor iconColor = [](const core::AppTheme& theme) { return theme.pav.faint; };
  if (m_options.multiSelect) {
    icon = m_options.selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked");
    if (m_options.selected) iconColor = [](const core::AppTheme& theme) { return theme.scheme.primary; };
  } else if (m_options.mine) {
    icon = QStringLiteral("check_circle");
    iconColor = [](const core::AppTheme& theme) { return theme.pav.accent; };
  } else if (m_options.selectable) {
    icon = QStringLiteral("radio_button_unchecked");
  }
  if (!icon.isEmpty()) {
    m_icon = new ui::ThemedIcon(icon, kIconSize, iconColor);
    line->addWidget(m_icon, 0, Qt::AlignTop);
  }

  const double textSize = m_options.textSize;
  auto* text = new ui::ThemedText(option.text,
                                  [emphasised, textSize](const core::AppTheme& theme) {
                                    const core::TextStyle base = theme.text.bodyLarge.withSize(textSize);
                                    return emphasised ? base.withWeight(QFont::DemiBold)
                                                      : base.withColor(theme.scheme.onSurfaceVariant);
                                  },
                                  {.maxLines = 4});
  text->setObjectName(QStringLiteral("option_text"));
  text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line->addWidget(text, 1);

  QString count = QString::number(option.count);
  if (m_options.showPercent) count += QStringLiteral(" · %1%").arg(optionPercent(option));
  m_count = new ui::ThemedText(count, [leader](const core::AppTheme& theme) {
    return theme.pav.mono.withColor(leader ? theme.pav.accent : theme.pav.muted);
  });
  m_count->setObjectName(QStringLiteral("option_count"));
  line->addWidget(m_count, 0, Qt::AlignTop);
  if (m_options.showLeading && leader) {
    m_leading = new ui::ThemedText(QStringLiteral("LEADING"), [](const core::AppTheme& theme) {
      return theme.pav.monoLabel.withColor(theme.pav.accent);
    });
    line->addWidget(m_leading, 0, Qt::AlignTop);
  }
  column->addLayout(line);
  column->addWidget(new ui::PavProgressBar(
      option.fraction,
      {.fillColor = leader ? ui::ThemeColor([](const core::AppTheme& theme) { return theme.scheme.primary; })
                           : ui::ThemeColor([](const core::AppTheme& theme) { return theme.pav.faint; }),
       .height = 4}));

  if (m_options.onTap) {
    setAction(m_options.onTap);
    setCursor(Qt::PointingHandCursor);
  }
  if (m_options.multiSelect) {
    setCheckable(true);
    setChecked(m_options.selected);
  }
  setAccessibleName(option.text + QStringLiteral(", ") + count);
}

QString PollOptionRow::iconName() const { return m_icon ? m_icon->name() : QString(); }

QString PollOptionRow::countText() const { return m_count->text(); }

bool PollOptionRow::highlighted() const { return m_options.multiSelect ? m_options.selected : m_options.mine; }

void PollOptionRow::paintEvent(QPaintEvent*) {
  if (!m_options.selectable) return;
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool strong = highlighted();
  QColor fill = theme.scheme.primary;
  fill.setAlphaF(0.08);
  painter.setPen(QPen(strong ? theme.scheme.primary : theme.pav.rule, strong ? 1.5 : 1));
  painter.setBrush(strong ? QBrush(fill) : Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kBoxRadius, kBoxRadius);
}

}  // namespace qv::polls
