/*
 * Small widgets that present a team, its volleyball format, a jersey number, a labelled value or a
 * named person. Most are composed of themed labels whose style callbacks receive the theme, so
 * colours are not fixed at construction. The number avatar and the named row also paint for
 * themselves and look the theme up on each paint.
 */
#include "features/teams/views/common/team_identity_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/teams/views/jersey/jersey_style.h"
#include "features/teams/views/jersey/jersey_view.h"

namespace qv::teams {

namespace ui = core::ui;

// "Fall" with 1 player gives "FALL · 1 PLAYER". Without a season the separator goes too, so 0
// players gives "0 PLAYERS". A season name that is present but empty still adds its part and the
// separator.
QString teamIdentityLine(const std::optional<QString>& seasonName, int players) {
  QStringList parts;
  if (seasonName) parts << seasonName->toUpper();
  parts << QString::number(players) + (players == 1 ? QStringLiteral(" PLAYER") : QStringLiteral(" PLAYERS"));
  return parts.join(QStringLiteral(" · "));
}

// The jersey is an illustration: its number is fixed at 23, while its look comes from the team's
// jersey and its outline from the sport.
TeamIdentityRow::TeamIdentityRow(const Team& team, const std::optional<QString>& seasonName, int players,
                                 QWidget* parent)
    : QWidget(parent),
      m_jersey(
          new JerseyView(jerseyLookOf(team.jersey, jerseySilhouetteForSport(team.sport), QStringLiteral("23")), 56)),
      m_line(new ui::ThemedText(teamIdentityLine(seasonName, players), [](const core::AppTheme& theme) {
        return core::eyebrowTextStyle(theme.pav, 10.5, {.color = theme.pav.muted});
      })) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(m_jersey, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(new ui::ThemedText(
      team.name, [](const core::AppTheme& theme) { return theme.text.titleLarge.withColor(theme.scheme.onSurface); },
      {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2}));
  texts->addWidget(m_line);
  // The stretch gives the texts all the width the jersey leaves, so a long team name can wrap onto
  // its second line.
  row->addLayout(texts, 1);
}

// `format` sets which pill starts selected; the tap callbacks report the format and do not change
// the selection themselves.
VolleyballFormatRow::VolleyballFormatRow(VolleyballFormat format, std::function<void(VolleyballFormat)> onChanged,
                                         QWidget* parent)
    : QWidget(parent),
      m_six(new ui::PavChoicePill(QStringLiteral("6 on 6"), format == VolleyballFormat::six,
                                  [onChanged] { onChanged(VolleyballFormat::six); })),
      m_four(new ui::PavChoicePill(QStringLiteral("4 on 4"), format == VolleyballFormat::four,
                                   [onChanged] { onChanged(VolleyballFormat::four); })) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(new ui::ThemedText(QStringLiteral("FORMAT"), [](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(theme.pav.accent);
  }));
  column->addWidget(new ui::PavWrap({m_six, m_four}, 8));
}

// Any format other than six yields the "4 on 4" pill, so a further format would need its own
// branch.
ui::PavChoicePill* VolleyballFormatRow::pill(VolleyballFormat format) const {
  return format == VolleyballFormat::six ? m_six : m_four;
}

// The number is trimmed, and a blank one becomes "-": " 7 " shows as "7", and spaces alone as the
// dash.
JerseyNumberAvatar::JerseyNumberAvatar(double size, const QString& number, const QString& photoUrl, const QString& name,
                                       QWidget* parent)
    : QWidget(parent), m_size(size), m_number(number.trimmed().isEmpty() ? QStringLiteral("-") : number.trimmed()) {
  setFixedSize(sizeHint());
  // Without a photo no child is created, and `paintEvent` draws the number instead.
  if (photoUrl.isEmpty()) return;
  m_photo = new ui::InitialsAvatar(name, {.size = size, .radius = 0.29 * size, .photoUrl = photoUrl}, this);
}

QSize JerseyNumberAvatar::sizeHint() const {
  // Rounding up keeps a fractional size from being cut off: 40.5 gives a side of 41.
  const int side = int(std::ceil(m_size));
  return QSize(side, side);
}

void JerseyNumberAvatar::paintEvent(QPaintEvent*) {
  if (m_photo) return;
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.scheme.primary, 1));
  painter.setBrush(Qt::NoBrush);
  const double radius = 0.29 * m_size;
  // The half-pixel inset keeps the one-pixel outline inside the widget: at size 40 the rectangle
  // runs from 0.5 to 39.5 and its stroke covers 0 to 40. The corner radius, 11.6 at that size,
  // uses the same factor as the photo's, so both forms share a shape.
  painter.drawRoundedRect(QRectF(0.5, 0.5, m_size - 1, m_size - 1), radius, radius);
  // The dash put in by the constructor doubles as the mark for a missing number and is drawn
  // muted.
  const bool none = m_number == QLatin1String("-");
  const core::TextStyle style = core::monoTextStyle(
      theme.pav, 0.46 * m_size, {.color = none ? theme.pav.muted : theme.pav.accent, .weight = 700});
  ui::paintText(painter, QRectF(0, 0, m_size, m_size), style, m_number, {.alignment = Qt::AlignCenter});
}

LabelledValueRow::LabelledValueRow(const QString& label, const std::optional<QString>& value, QWidget* parent)
    : QWidget(parent) {
  // Presence decides, not content: an empty string counts as set and shows as blank. The flag is
  // captured by value because the style callback outlives this constructor.
  const bool set = value.has_value();
  m_value = new ui::ThemedText(set ? *value : QStringLiteral("NOT SET"), [set](const core::AppTheme& theme) {
    return set ? core::monoTextStyle(theme.pav, 13, {.color = theme.scheme.onSurface, .weight = 700})
               : core::monoTextStyle(theme.pav, 12, {.color = theme.pav.muted});
  });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 6, 0, 6);
  auto* name = new ui::ThemedText(
      label, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); });
  // The label takes the spare width, which pushes the value to the right edge.
  row->addWidget(name, 1);
  row->addWidget(m_value);
}

NameAvatarRow::NameAvatarRow(const QString& name, std::optional<QColor> colour, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 12, 0, 12);
  row->setSpacing(12);
  row->addWidget(new ui::InitialsAvatar(name, {.background = colour, .size = 36}));
  row->addWidget(
      new ui::ThemedText(
          name, [](const core::AppTheme& theme) { return theme.text.titleMedium.withColor(theme.scheme.onSurface); }),
      1);
}

// Draws a one-pixel rule along the top and bottom edges; in a row 60 high they lie at 0 and 59.
// Rows stacked without a gap therefore show two adjoining rules.
void NameAvatarRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor rule = core::pavThemeOf(this).rule;
  painter.fillRect(QRectF(0, 0, width(), 1), rule);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), rule);
}

}  // namespace qv::teams
