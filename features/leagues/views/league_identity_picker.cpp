/*
 * Shows a league's avatar, name and colour swatches and reports taps through callbacks. The picker
 * keeps its current values in m_options; each setter stores the new value there first and then
 * updates the widgets that depend on it. A tap on a swatch does not change the picker by itself:
 * the owner receives onColor and answers with setColorHex(), which moves the ring and redraws the
 * avatar.
 */
#include "features/leagues/views/league_identity_picker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/views/league_avatar.h"
#include "features/leagues/views/league_colors.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

namespace {

constexpr double kSwatchSide = 36;
constexpr double kSwatchRadius = 11;
constexpr double kRingWidth = 2;

QString uploadLabel(bool busy) { return busy ? QStringLiteral("Uploading…") : QStringLiteral("Upload logo"); }

}  // namespace

LeagueColorSwatch::LeagueColorSwatch(QString colorHex, std::function<void()> choose, QWidget* parent)
    : Pressable(parent), m_colorHex(std::move(colorHex)) {
  // The leading "#" is cut off, so "#10B981" gives the name "league_color_10B981".
  setObjectName(QStringLiteral("league_color_") + m_colorHex.mid(1));
  setAccessibleName(m_colorHex);
  setAction(std::move(choose));
  setFixedSize(sizeHint());
}

void LeagueColorSwatch::setRinged(bool ringed) {
  if (ringed == m_ringed) return;
  m_ringed = ringed;
  setSelected(ringed);
  update();
}

void LeagueColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The widget is 42 wide and the square 36, which leaves a margin of 3 on each side for the ring.
  const QRectF square((width() - kSwatchSide) / 2, (height() - kSwatchSide) / 2, kSwatchSide, kSwatchSide);
  QPainterPath fill;
  fill.addRoundedRect(square, kSwatchRadius, kSwatchRadius);
  painter.fillPath(fill, leagueColorOf(m_colorHex));
  if (!m_ringed) return;
  // With a width of 2 this is 2: the ring's centre line runs 2 outside the square and its stroke
  // covers 1 to 3. That leaves a gap of 1 and ends exactly at the widget's edge, so a wider ring
  // needs a larger sizeHint(). The corner radius grows by the same 2, to 13, to stay parallel to
  // the square.
  const double out = kRingWidth / 2 + 1;
  painter.setPen(QPen(core::themeOf(this).scheme.onSurface, kRingWidth));
  painter.drawRoundedRect(square.adjusted(-out, -out, out, out), kSwatchRadius + out, kSwatchRadius + out);
}

LeagueIdentityPicker::LeagueIdentityPicker(LeagueIdentityPickerOptions options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
  setObjectName(QStringLiteral("league_identity_picker"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);

  m_header = new QHBoxLayout;
  m_header->setSpacing(14);
  m_name = leagueText(QString(), {.size = 17, .weight = 600, .maxLines = 2});
  m_header->addWidget(m_name, 1);
  // Without an upload callback m_upload stays null, which setBusy() has to allow for.
  if (m_options.onUpload) {
    m_upload = new ui::PavButton(uploadLabel(false), {},
                                 {.key = QStringLiteral("league_upload_logo_button"),
                                  .icon = QStringLiteral("upload"),
                                  .tier = ui::PavPillTier::outlined,
                                  .height = 38});
    m_header->addWidget(m_upload);
  }
  // Adding the header to the picker's own layout also makes the picker the parent of the widgets
  // already in it.
  layout->addLayout(m_header);
  layout->addWidget(leagueText(QStringLiteral("COLOR - SHOWN NEXT TO EVERY LINKED TEAM"),
                               {.size = 11, .color = mutedColor, .mono = true}));

  auto* swatches = new QHBoxLayout;
  swatches->setSpacing(6);
  for (const QString& choice : leagueColorChoices()) {
    auto* swatch = new LeagueColorSwatch(choice, [this, choice] {
      if (m_options.onColor) m_options.onColor(choice);
    });
    m_swatches.push_back(swatch);
    swatches->addWidget(swatch);
  }
  swatches->addStretch(1);
  layout->addLayout(swatches);
  if (m_options.hint) {
    layout->addWidget(
        leagueText(QStringLiteral("Shows up on the dashboard, in announcements, and next to every linked team's row."),
                   {.size = 13, .color = mutedColor, .maxLines = 3}));
  }
  // These calls come last because they need the header, the name and the swatches to exist.
  // setName() creates the first avatar and setColorHex() replaces it with one in the given colour.
  setName(m_options.name);
  setColorHex(m_options.colorHex);
  setBusy(m_options.busy);
}

QString LeagueIdentityPicker::shownName() const {
  return m_options.name.isEmpty() ? QStringLiteral("New league") : m_options.name;
}

void LeagueIdentityPicker::setName(const QString& name) {
  m_options.name = name;
  m_name->setText(shownName());
  rebuildAvatar();
}

void LeagueIdentityPicker::setColorHex(const QString& colorHex) {
  m_options.colorHex = colorHex;
  // Compared as text, letter case included: a colour spelled differently from its entry in
  // leagueColorChoices() rings no swatch.
  for (LeagueColorSwatch* swatch : m_swatches) swatch->setRinged(swatch->colorHex() == colorHex);
  rebuildAvatar();
}

void LeagueIdentityPicker::setBusy(bool busy) {
  m_options.busy = busy;
  if (!m_upload) return;
  m_upload->setLabel(uploadLabel(busy));
  if (busy) {
    // Without an action a tap during an upload cannot start a second one; the callback stays in
    // m_options and is put back when busy ends.
    m_upload->setAction({});
  } else {
    m_upload->setAction(m_options.onUpload);
  }
}

// The avatar draws its initials and colour once, so a change makes a new one.
void LeagueIdentityPicker::rebuildAvatar() {
  auto* avatar = new LeagueAvatar(shownName(), m_options.colorHex, m_options.logoUrl, 64);
  avatar->setObjectName(QStringLiteral("league_identity_avatar"));
  // Replacing keeps the avatar's place before the name, but the layout does not delete the old
  // widget, so it is discarded separately.
  if (m_avatar) {
    delete m_header->replaceWidget(m_avatar, avatar);  // the item that held the old avatar
    core::ui::discardWidget(m_avatar);
  } else {
    // On the first call the name is already in the header, so the avatar goes in front of it at
    // index 0.
    m_header->insertWidget(0, avatar);
  }
  m_avatar = avatar;
}

}  // namespace qv::leagues
