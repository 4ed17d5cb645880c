/*
 * Builds a centred line of a prompt and a tappable link, with a thin rule above it. Colours come
 * from functions of the theme and, for the rule, from the theme at paint time, so none is fixed at
 * construction.
 */
#include "features/accounts/views/sign_in/auth_footer_prompt.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/themed_text.h"

namespace qv::accounts {

AuthFooterPrompt::AuthFooterPrompt(const QString& prompt, const QString& link, std::function<void()> action,
                                   QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_prompt(new core::ui::ThemedText(
          prompt,
          [](const core::AppTheme& theme) { return theme.text.bodyMedium.withSize(14).withColor(theme.pav.faint); })),
      m_link(new core::ui::PavTextButton(link, std::move(action),
                                         {.key = QStringLiteral("auth_footer_link"),
                                          .color = [](const core::AppTheme& theme) { return theme.pav.accent; },
                                          .fontSize = 14,
                                          .weight = 700,
                                          .padding = 0})) {
  setObjectName(QStringLiteral("auth_footer_prompt"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(0);
  // This stretch and the equal one at the end share the spare width, which keeps the pair centred.
  row->addStretch(1);
  // Both widgets were made without a parent; adding them to the row's layout gives them to this
  // widget, which then deletes them.
  row->addWidget(m_prompt);
  row->addSpacing(6);
  row->addWidget(m_link);
  row->addStretch(1);
}

void AuthFooterPrompt::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // One pixel high along the top edge, inside the layout's top margin of 8, so it does not touch
  // the text.
  painter.fillRect(QRect(0, 0, width(), 1), core::pavThemeOf(this).rule);
}

}  // namespace qv::accounts
