#include "features/accounts/views/sign_in/auth_marketing_panel.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/theme_access.h"
#include "core/ui/layout/pav_numbered_steps.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/views/sign_in/sign_in_texts.h"

namespace qv::accounts {

namespace {

constexpr int kPadding = 64;
// The side padding gives way on a narrow pane so that the text keeps room.
constexpr int kMinSidePadding = 28;
constexpr int kMaxTextWidth = 560;

core::ui::ThemedText* pitch() {
  return new core::ui::ThemedText(AuthMarketingPanel::kPitch,
                                  [](const core::AppTheme& theme) {
                                    core::TextStyle style =
                                        theme.text.bodyLarge.withSize(16).withColor(theme.pav.muted);
                                    style.height = 1.6;
                                    return style;
                                  },
                                  {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0});
}

}  // namespace

AuthMarketingPanel::AuthMarketingPanel(const QString& eyebrow, const QString& headline, bool showSellingPoints,
                                       QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_eyebrow(signInEyebrow(eyebrow)),
      m_headline(signInHeadline(headline, {.size = 48, .letterSpacing = -0.96, .lineHeight = 1.08}, true)) {
  setObjectName(QStringLiteral("auth_marketing_panel"));
  auto* text = new QWidget;
  text->setMaximumWidth(kMaxTextWidth);
  auto* column = new QVBoxLayout(text);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_eyebrow);
  column->addSpacing(22);
  column->addWidget(m_headline);
  column->addSpacing(22);
  column->addWidget(pitch());
  if (showSellingPoints) {
    m_sellingPoints = new core::ui::PavNumberedSteps({{QStringLiteral("RSVPs attached to every event"), {}},
                                                      {QStringLiteral("A roster that sorts by who replied"), {}},
                                                      {QStringLiteral("Dues collected without asking twice"), {}}},
                                                     {.titleSize = 14.5, .numberSize = 11, .space = 14, .gap = 14});
    column->addSpacing(34);
    column->addWidget(m_sellingPoints);
  }
  // Centred in the pane's height, and scrolling once it is taller than
  // the window rather than cut off.
  auto* body = new QWidget;
  m_column = new QVBoxLayout(body);
  m_column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  m_column->addStretch(1);
  m_column->addWidget(text);
  m_column->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 1, 0);
  outer->addWidget(core::ui::makeVerticalScrollArea(body));
}

int AuthMarketingPanel::sidePadding(int paneWidth) { return std::clamp(paneWidth / 8, kMinSidePadding, kPadding); }

void AuthMarketingPanel::resizeEvent(QResizeEvent* event) {
  ThemeAware<QWidget>::resizeEvent(event);
  const int side = sidePadding(width());
  m_column->setContentsMargins(side, kPadding, side, kPadding);
  holdSellingPoints();
}

void AuthMarketingPanel::themeChanged() {
  ThemeAware<QWidget>::themeChanged();
  holdSellingPoints();
}

// The steps' wrapped titles report their height for a width, yet inside
// the pane's column they were laid out at their one-line size hint and cut
// off; their height at the column's width is held as their minimum.
void AuthMarketingPanel::holdSellingPoints() {
  if (!m_sellingPoints) return;
  const int side = sidePadding(width());
  const int textWidth = std::min(kMaxTextWidth, width() - 1 - 2 * side);
  if (textWidth > 0) m_sellingPoints->setMinimumHeight(m_sellingPoints->heightForWidth(textWidth));
}

void AuthMarketingPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(width() - 1, 0, 1, height()), core::pavThemeOf(this).rule);
}

}  // namespace qv::accounts
