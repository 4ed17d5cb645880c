/*
 * Paints one theme choice as a card: a small preview, a label and, when selected, a check mark.
 * The base class supplies the press handling and the selected state, which paintEvent reads for
 * the border, the check and the label's weight and colour. The preview uses fixed colours, so it
 * looks the same whichever theme is active.
 */
#include "features/accounts/views/app_settings/theme_mode_option.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::accounts {

namespace {

const QColor kDarkPane(0x0F, 0x10, 0x13);
const QColor kLightPane(0xF5, 0xF1, 0xE6);
const QColor kPreviewPill(0x10, 0xB9, 0x81);

// A pane of the preview: the accent pill and two lines on the background.
void paintPane(QPainter& painter, const QRectF& area, bool dark) {
  painter.fillRect(area, dark ? kDarkPane : kLightPane);
  const QColor line = core::ui::withOpacity(dark ? kLightPane : QColor(0x15, 0x16, 0x1A), 0.14);
  // The bottom isn't inset because everything below is placed from the top edge.
  const QRectF inner = area.adjusted(9, 10, -9, 0);
  QPainterPath pill;
  pill.addRoundedRect(QRectF(inner.left(), inner.top(), 26, 5), 2.5, 2.5);
  painter.fillPath(pill, kPreviewPill);
  painter.fillRect(QRectF(inner.left(), inner.top() + 13, inner.width(), 1), line);
  // The second line is at most 34 wide and shrinks with a narrower pane.
  painter.fillRect(QRectF(inner.left(), inner.top() + 21, std::min(34.0, inner.width()), 1), line);
}

void paintSwatch(QPainter& painter, const QRectF& area, ThemeMode mode) {
  QPainterPath clip;
  clip.addRoundedRect(area, 7, 7);
  painter.save();
  // The panes are filled as plain rectangles, so the clip is what rounds their corners. The save
  // and restore around it keep the clip from cutting off the label painted later.
  painter.setClipPath(clip);
  if (mode == ThemeMode::system) {
    // System shows both looks, light on the left and dark on the right. The right pane takes the
    // remaining width, so the two meet without a gap.
    const double half = area.width() / 2;
    paintPane(painter, QRectF(area.left(), area.top(), half, area.height()), false);
    paintPane(painter, QRectF(area.left() + half, area.top(), area.width() - half, area.height()), true);
  } else {
    paintPane(painter, area, mode == ThemeMode::dark);
  }
  painter.restore();
}

}  // namespace

QString themeModeLabel(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light: return QStringLiteral("Light");
    case ThemeMode::dark: return QStringLiteral("Dark");
    // Leaves the switch for the return below, which also covers a value outside the named modes.
    case ThemeMode::system: break;
  }
  return QStringLiteral("System");
}

ThemeModeOption::ThemeModeOption(ThemeMode mode, bool selected, std::function<void()> onTap, QWidget* parent)
    : Pressable(parent), m_mode(mode) {
  // The object name comes from the label, such as "theme_option_dark", so changing a label changes
  // the name too.
  setObjectName(QStringLiteral("theme_option_") + themeModeLabel(mode).toLower());
  setAccessibleName(themeModeLabel(mode));
  setSelected(selected);
  setAction(std::move(onTap));
  setCursor(Qt::PointingHandCursor);
}

QSize ThemeModeOption::sizeHint() const { return QSize(120, kHeight); }

void ThemeModeOption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& theme = core::themeOf(this);
  const bool selected = isSelected();
  const double border = selected ? 1.5 : 1;
  // A pen is centred on its path, so the card is inset by half the border: 0.75 for a width of
  // 1.5. Otherwise the outer half of the stroke would fall outside the widget.
  const QRectF card = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  painter.setPen(QPen(selected ? theme.scheme.primary : core::ui::withOpacity(theme.scheme.onSurface, 0.12), border));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(card, 12, 12);

  const QRectF inner = QRectF(rect()).adjusted(10, 10, -10, -10);
  paintSwatch(painter, QRectF(inner.left(), inner.top(), inner.width(), 54), m_mode);
  // At the height of 104 the inner area runs from 10 to 94. The swatch takes 10 to 64, and after a
  // gap of 10 the label row gets 74 to 94.
  const QRectF labelRow(inner.left(), inner.top() + 64, inner.width(), inner.bottom() - inner.top() - 64);
  double x = labelRow.left();
  if (selected) {
    core::paintIcon(painter, QRectF(x, labelRow.center().y() - 8, 16, 16), QStringLiteral("check_circle"),
                    theme.scheme.primary, 16);
  }
  // Room for the 16 pixel check and a gap of 8 is kept even when unselected, so the label doesn't
  // shift when the choice changes.
  x += 24;
  core::TextStyle label = theme.text.titleSmall.withSize(13).withWeight(selected ? 700 : 600);
  label = label.withColor(selected ? theme.scheme.onSurface : theme.pav.muted);
  core::ui::paintText(painter, QRectF(x, labelRow.top(), labelRow.right() - x, labelRow.height()), label,
                      themeModeLabel(m_mode));
}

}  // namespace qv::accounts
