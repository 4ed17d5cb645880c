/*
 * Builds a message for a game that has no lineup yet, worded with the template's title and the
 * reader's role. All of it is put together once in the constructor; a bordered box holds the icon
 * and texts, and staff also get a build button with a note beneath it. The box draws nothing but
 * its outline, with colors read from the theme at each paint.
 */
#include "features/schedule/views/lineups/lineup_empty_notice.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/theme_aware.h"
#include "core/ui/layout/themed_text.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

// The notice's bordered box.
class NoticeBox : public ui::ThemeAware<QWidget> {
 public:
  using ThemeAware::ThemeAware;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(core::themeOf(this).pav.rule, 1));
    painter.setBrush(Qt::NoBrush);
    // The pen is one pixel wide and centered on the path, so the path is moved in by half a pixel.
    // In a box 200 wide the left edge runs at 0.5 and covers exactly the pixel from 0 to 1; at 0
    // half of it would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  }
};

}  // namespace

LineupEmptyNotice::LineupEmptyNotice(const LineupTemplate& lineupTemplate, bool isStaff, std::function<void()> onBuild,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("lineup_empty_notice"));
  // The title is lowercased because it lands in the middle of phrases: "Lineup" gives "No lineup
  // set yet" and "Build lineup".
  const QString word = lineupTemplate.title.toLower();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* box = new NoticeBox;
  auto* inside = new QVBoxLayout(box);
  inside->setContentsMargins(24, 28, 24, 28);
  inside->setSpacing(10);
  inside->addWidget(new ui::ThemedIcon(QStringLiteral("dashboard_customize"), 34,
                                       [](const core::AppTheme& theme) { return theme.scheme.onSurfaceVariant; }),
                    0, Qt::AlignHCenter);
  inside->addWidget(new ui::ThemedText(
      QStringLiteral("No ") + word + QStringLiteral(" set yet"),
      [](const core::AppTheme& theme) { return theme.text.titleLarge.withColor(theme.scheme.onSurface); },
      {.alignment = Qt::AlignCenter}));
  const QString body =
      isStaff ? QStringLiteral("Captains and coaches can set who plays where for this game.")
              : QStringLiteral("Your captain or coach hasn't shared this game's ") + word + QStringLiteral(" yet.");
  inside->addWidget(new ui::ThemedText(
      body, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.scheme.onSurfaceVariant); },
      {.alignment = Qt::AlignCenter, .maxLines = 0}));
  column->addWidget(box);
  // Everything below is for staff. Other readers end up with the box alone, and onBuild is then
  // dropped unused along with the constructor's arguments.
  if (!isStaff) return;

  column->addWidget(new ui::PavButton(QStringLiteral("Build ") + word, std::move(onBuild),
                                      {.key = QStringLiteral("lineup_build"),
                                       .icon = QStringLiteral("dashboard_customize"),
                                       .height = 52,
                                       .fullWidth = true}));
  column->addWidget(
      new ui::ThemedText(QStringLiteral("Visible only to captains & coaches until saved"),
                         [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); },
                         {.alignment = Qt::AlignCenter}));
}

}  // namespace qv::schedule
