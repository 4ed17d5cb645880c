/*
 * Paints one tappable player line: a tinted rounded background, initials in a circle, the name, an
 * optional detail line and a check mark. The constructor and setInputs store the inputs and
 * refresh the tap action and the accessible texts; paintEvent then derives everything from those
 * fields and the current theme. Whether the row is marked is computed by isMarked on each use,
 * while m_tint holds the eased strength of the background.
 */
#include "features/schedule/views/lineups/lineup_player_row.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/eased_level.h"
#include "features/schedule/views/lineups/lineup_picker_rows.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

constexpr double kSide = 8;
constexpr double kGap = 12;
constexpr double kCheck = 24;

}  // namespace

// m_tint is initialized from isMarked, which reads m_placedOn and m_inThisSpot, so it must stay
// declared after both. Starting at the final level means a new row that is already marked appears
// tinted without easing.
LineupPlayerRow::LineupPlayerRow(teams::RosterEntry entry, std::function<void()> onTap, std::optional<QString> placedOn,
                                 bool inThisSpot, bool compact, QWidget* parent)
    : InkPressable(parent),
      m_entry(std::move(entry)),
      m_placedOn(std::move(placedOn)),
      m_inThisSpot(inThisSpot),
      m_compact(compact),
      m_tint(new ui::EasedLevel(this, isMarked() ? 1 : 0)) {
  setAction(std::move(onTap));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(name());
  setAccessibleDescription(details());
}

// Changes the row in place for new inputs. Compactness is fixed at construction, so the size hint
// stays the same and no new layout is needed.
void LineupPlayerRow::setInputs(teams::RosterEntry entry, std::function<void()> onTap, std::optional<QString> placedOn,
                                bool inThisSpot) {
  m_entry = std::move(entry);
  m_placedOn = std::move(placedOn);
  m_inThisSpot = inThisSpot;
  setAction(std::move(onTap));
  setAccessibleName(name());
  setAccessibleDescription(details());
  // Only the target moves here; the background eases towards it, while the circle and check mark
  // switch with the next paint.
  m_tint->setTarget(isMarked() ? 1 : 0);
  update();
}

// A name of only spaces counts as missing. The initials and the accessible name use this result
// too.
QString LineupPlayerRow::name() const {
  const QString shown = m_entry.displayName.value_or(QString()).trimmed();
  return shown.isEmpty() ? QStringLiteral("Unnamed") : shown;
}

QString LineupPlayerRow::details() const { return playerRowDetails(m_entry, m_placedOn, m_inThisSpot); }

// A compact row is 38 + 2 * 9 = 56 high, a regular one 48 + 2 * 12 = 72. The height has no part
// for the text, so the details can come and go without moving the rows below.
QSize LineupPlayerRow::sizeHint() const { return {300, static_cast<int>(avatarSize() + 2 * verticalPadding())}; }

QSize LineupPlayerRow::minimumSizeHint() const { return {160, sizeHint().height()}; }

void LineupPlayerRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 14, 14);
  // The level scales the opacity, so a half-eased tint is drawn at 0.05. The state layer comes
  // after it and stays visible on a marked row.
  if (m_tint->level() > 0) painter.fillPath(shape, ui::withOpacity(theme.scheme.primary, 0.1 * m_tint->level()));
  paintStateLayer(painter, shape, theme.scheme.onSurface);

  const double size = avatarSize();
  const QRectF avatar(kSide, (height() - size) / 2, size, size);
  painter.setPen(Qt::NoPen);
  painter.setBrush(isMarked() ? theme.scheme.primary : theme.scheme.outline);
  painter.drawEllipse(avatar);
  ui::paintText(painter, avatar,
                theme.text.labelLarge.withWeight(700).withColor(isMarked() ? theme.scheme.onPrimary
                                                                           : theme.scheme.onSurfaceVariant),
                ui::initialsOf(name()), {.alignment = Qt::AlignCenter});

  // In a regular row the text starts at 8 + 48 + 12 = 68, in a compact one at 58.
  const double left = avatar.right() + kGap;
  // A marked row gives up 36 more for the check and its gap: at a width of 300 the text ends at
  // 256 instead of 292.
  const double right = width() - kSide - (isMarked() ? kCheck + kGap : 0);
  const core::TextStyle nameStyle = theme.text.bodyLarge.withWeight(600).withColor(theme.scheme.onSurface);
  const core::TextStyle detailStyle = theme.text.bodySmall.withColor(theme.scheme.onSurfaceVariant);
  const QString detail = details();
  // Without details the name alone is centred; with them both lines are centred as one block.
  const double textHeight = nameStyle.lineHeight() + (detail.isEmpty() ? 0 : detailStyle.lineHeight());
  const double top = (height() - textHeight) / 2;
  ui::paintText(painter, QRectF(left, top, right - left, nameStyle.lineHeight()), nameStyle, name());
  if (!detail.isEmpty()) {
    ui::paintText(painter, QRectF(left, top + nameStyle.lineHeight(), right - left, detailStyle.lineHeight()),
                  detailStyle, detail);
  }
  if (isMarked()) {
    core::paintIcon(painter, QRectF(width() - kSide - kCheck, (height() - kCheck) / 2, kCheck, kCheck),
                    QStringLiteral("check_circle"), theme.scheme.primary, kCheck);
  }
}

}  // namespace qv::schedule
