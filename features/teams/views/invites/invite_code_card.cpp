/*
 * Shows an invite code as large selectable text between two painted rules, with a caption under
 * the lower one. One fitting step runs at construction, on every resize and on a theme change: it
 * measures the code at full size, scales the size down to the width, then sets the label's font,
 * colour and fixed height. Painting reads the label's resulting geometry, so the lower rule
 * follows whatever height the fitting chose.
 */
#include "features/teams/views/invites/invite_code_card.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/themed_text.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

constexpr double kCodeSize = 44;
constexpr int kInside = 26;

core::TextStyle codeStyle(const QWidget* widget, double size) {
  core::TextStyle style = core::pavThemeOf(widget).mono.withSize(size);
  style.height = 1.0;
  style.letterSpacing = 0.08 * size;
  style.color = core::onSurfaceColor(widget);
  return style;
}

}  // namespace

InviteCodeCard::InviteCodeCard(const QString& code, bool shareable, QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_code(new QLabel(code)),
      m_limits(shareable ? QStringLiteral("50 USES · 14 DAYS") : QStringLiteral("EXPIRES IN 14 DAYS")) {
  setObjectName(QStringLiteral("invite_code_card"));
  m_code->setObjectName(QStringLiteral("invite_code_text"));
  m_code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_code->setAlignment(Qt::AlignCenter);
  auto* column = new QVBoxLayout(this);
  // The rules enclose the code alone; the limits stand under the lower one.
  column->setContentsMargins(0, kInside + 1, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_code);
  // This gap holds the padding above the lower rule, the rule itself and 12 pixels before the
  // caption: 26 + 1 + 12 = 39. paintEvent draws into it, so the two must change together.
  column->addSpacing(kInside + 1 + 12);
  auto* limits = new ui::ThemedText(
      m_limits, [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); },
      {.alignment = Qt::AlignCenter});
  column->addWidget(limits);
  fitCode();
}

double InviteCodeCard::codeSize() const {
  const double natural = ui::measureText(codeStyle(this, kCodeSize), m_code->text()).width();
  // The floor of 1 keeps the size above zero while the widget has no width. Letter spacing grows
  // with the size too, so width scales in proportion: a code 600 wide at size 44 is set at 22 in a
  // width of 300.
  const double available = std::max(1, width());
  return natural <= available ? kCodeSize : kCodeSize * available / natural;
}

void InviteCodeCard::fitCode() {
  const core::TextStyle style = codeStyle(this, codeSize());
  m_code->setFont(style.font());
  QPalette palette = m_code->palette();
  palette.setColor(QPalette::WindowText, style.color);
  m_code->setPalette(palette);
  m_code->setFixedHeight(int(std::ceil(style.lineHeight())) + 4);
}

void InviteCodeCard::resizeEvent(QResizeEvent* event) {
  ThemeAware<QWidget>::resizeEvent(event);
  fitCode();
}

void InviteCodeCard::themeChanged() {
  fitCode();
  ThemeAware<QWidget>::themeChanged();
}

void InviteCodeCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor rule = core::pavThemeOf(this).ruleStrong;
  painter.fillRect(QRectF(0, 0, width(), 1), rule);
  // QRect's bottom() is the last row inside the label, hence the + 1. A label at y 27 with height
  // 50 has bottom 76, which puts the rule at 103.
  painter.fillRect(QRectF(0, m_code->geometry().bottom() + 1 + kInside, width(), 1), rule);
}

}  // namespace qv::teams
