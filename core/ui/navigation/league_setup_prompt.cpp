/*
 * Draws a one-line card that acts as a single button: a thin accent outline, the pointer feedback,
 * an icon and a sentence in two styles. The sentence is painted piece by piece, with each piece
 * measured to find where the next begins. The link is only a style, since the action belongs to
 * the whole card.
 */
#include "core/ui/navigation/league_setup_prompt.h"

#include <QPainter>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {
namespace {

constexpr double kPadding = 16;
constexpr double kIconSize = 19;
constexpr double kGap = 12;
constexpr double kRadius = 12;

}  // namespace

LeagueSetupPrompt::LeagueSetupPrompt(std::function<void()> onTap, QWidget* parent) : NavPressable(parent) {
  setObjectName(QStringLiteral("league_setup_prompt"));
  // The spoken name is put together from the same pieces that paintEvent draws, so the two stay in
  // step.
  setAccessibleName(kLead + kLink + QStringLiteral("."));
  setAction(std::move(onTap));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LeagueSetupPrompt::sizeHint() const {
  const double line = bodyMediumStyle(this).lineHeight();
  // The taller of text and icon sets the height: a line of 20 gives 20 + 32 = 52, and the icon
  // keeps it from going below 51.
  return {360, qCeil(std::max(line, kIconSize) + 2 * kPadding)};
}

void LeagueSetupPrompt::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PavTheme& pav = pavThemeOf(this);
  // Half a pixel of inset puts the 1-pixel outline on whole pixels and keeps it inside the widget.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  QColor outline = pav.accent;
  outline.setAlphaF(0.35);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
  paintFeedback(painter, shape);
  paintIcon(painter, QRectF(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize), QStringLiteral("workspaces"),
            pav.accent, kIconSize);
  // The lead in muted body text, then the link in bold accent, then the full stop.
  double x = kPadding + kIconSize + kGap;
  const TextStyle lead = bodyMediumStyle(this).withColor(pav.muted);
  const TextStyle link = bodyMediumStyle(this).withWeight(700).withColor(pav.accent);
  for (const auto& [style, text] :
       {std::pair{lead, kLead}, std::pair{link, kLink}, std::pair{lead, QStringLiteral(".")}}) {
    const double w = measureText(style, text).width();
    // Text starts at 16 + 19 + 12 = 47. In a narrow card x can pass the right padding, so the
    // width is held at zero.
    paintText(painter, QRectF(x, 0, std::max(0.0, width() - kPadding - x), height()), style, text);
    x += w;
  }
}

}  // namespace qv::core::ui
