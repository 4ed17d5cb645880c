/*
 * Shows a bar saying that older messages are in view, with a button that runs the given callback.
 * The constructor lays out icon, text and button in a row, and paintEvent fills the background and
 * the rule behind them.
 */
#include "features/chat/views/list/earlier_message_banner.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/themed_text.h"

namespace qv::chat {

namespace ui = core::ui;

EarlierMessageBanner::EarlierMessageBanner(std::function<void()> back, QWidget* parent) : ThemeAware<QWidget>(parent) {
  setObjectName(QStringLiteral("earlier_banner"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 6, 8, 7);  // the rule below takes the last pixel
  row->setSpacing(8);
  row->addWidget(
      new ui::ThemedIcon(QStringLiteral("history"), 15, [](const core::AppTheme& t) { return t.pav.muted; }));
  // The stretch of 1 gives the text the spare width, which pushes the button to the right end.
  row->addWidget(new ui::ThemedText(QStringLiteral("Viewing an earlier message"),
                                    [](const core::AppTheme& t) { return t.text.bodyMedium; }),
                 1);
  row->addWidget(new ui::PavTextButton(QStringLiteral("Back to latest"), std::move(back)));
}

void EarlierMessageBanner::paintEvent(QPaintEvent*) {
  const core::AppTheme& t = core::themeOf(this);
  QPainter painter(this);
  painter.fillRect(rect(), t.scheme.surface);
  // The last pixel row: a bar 40 pixels high has its rule at 39, inside the bottom margin.
  painter.fillRect(QRect(0, height() - 1, width(), 1), t.pav.rule);
}

}  // namespace qv::chat
