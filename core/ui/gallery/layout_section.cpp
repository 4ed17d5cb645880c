/*
 * Builds the gallery section for layout views out of fixed sample data. The larger samples are
 * made first as local widgets, then handed with their captions to gallerySection, whose layout
 * takes them over. Colours are passed as functions of the theme, so one builder serves both the
 * light and the dark column. Buttons and list rows get empty actions: they can be pressed but
 * change nothing.
 */
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/gallery/gallery_blocks.h"
#include "core/ui/gallery/gallery_window.h"
#include "core/ui/layout/copy_row.h"
#include "core/ui/layout/gap_row.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/pav_numbered_steps.h"
#include "core/ui/layout/pav_page_header.h"
#include "core/ui/layout/pav_side_panel.h"
#include "core/ui/layout/rounded_path_shape.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::core::ui {

namespace {

// Returns a function, not a colour: the accent is looked up in whichever theme the view passes in.
ThemeColor accent() {
  return [](const AppTheme& theme) { return theme.pav.accent; };
}

// Makes a new eyebrow on each call, because a widget can sit in one place only and the section
// shows this one three times. Just the middle span has a colour of its own.
PavEyebrow* leagueEyebrow() {
  return new PavEyebrow(
      {{QStringLiteral("Spring league · ")}, {QStringLiteral("Week 4"), accent()}, {QStringLiteral(" · Sat, Mar 8")}});
}

// Tokens of the lineup diagram: round and square clips and the dashed outline.
class ShapeSample : public ThemeAware<QWidget> {
 public:
  // A token is 48 high and starts at 4, which leaves 4 below it as well: 4 + 48 + 4 = 56.
  ShapeSample() { setFixedHeight(56); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const PavTheme& pav = pavThemeOf(this);
    // The first of four boxes. The others are this one moved right in steps of 64, which leaves 16
    // between neighbours; the last one spans 192 to 240.
    const QRectF token(0, 4, 48, 48);
    // The corner radius is a share of the token's size: 0.22 * 48 = 10.56. Change the token size
    // here and in the outline below together.
    painter.setClipPath(RoundedPathShape(0.22 * 48).path(token));
    painter.fillRect(token, pav.attendanceIn);
    // Without this the next fill, which starts at x = 64, would fall outside the first token's
    // clip and paint nothing.
    painter.setClipping(false);
    painter.fillRect(token.translated(64, 0), pav.attendanceMaybe);
    RoundedPathShape(0.22 * 48).paintBorder(painter, token.translated(128, 0));
    RoundedPathShape().paintBorder(painter, token.translated(192, 0));
  }
};

// Four rows that differ in their options: a short value, a long value, no value, and a tint. The
// last row leaves out the bottom rule, as no row follows it in the group.
QWidget* listRows() {
  // Kept as a function so that the tint follows the theme of the column the row is in.
  const ThemeColor danger = [](const AppTheme& theme) { return theme.pav.attendanceOut; };
  return new PavSettingsGroup(
      QStringLiteral("Team"),
      {new PavListRow(QStringLiteral("Name"), {.icon = QStringLiteral("badge"),
                                               .value = QStringLiteral("Comets"),
                                               .action = [] {},
                                               .bottomRule = true,
                                               .chevron = true}),
       new PavListRow(QStringLiteral("Time zone"), {.icon = QStringLiteral("schedule"),
                                                    .value = QStringLiteral("America/Los_Angeles (Pacific Time)"),
                                                    .action = [] {},
                                                    .bottomRule = true,
                                                    .chevron = true}),
       new PavListRow(QStringLiteral("Season history"),
                      {.icon = QStringLiteral("history"), .action = [] {}, .bottomRule = true, .chevron = true}),
       new PavListRow(QStringLiteral("Remove as admin"),
                      {.icon = QStringLiteral("person_remove"), .action = [] {}, .tint = danger, .chevron = true})},
      false);
}

}  // namespace

QWidget* createLayoutGallerySection() {
  // No margins of its own: gallerySample already insets the header by 20 on both sides.
  auto* header = new PavPageHeader(
      QStringLiteral("Standings"), leagueEyebrow(),
      {new PavButton(QStringLiteral("Share"), [] {},
                     {.icon = QStringLiteral("ios_share"), .tier = PavPillTier::outlined, .height = 40}),
       new PavButton(QStringLiteral("Add game"), [] {}, {.icon = QStringLiteral("add"), .height = 40})},
      QMargins(0, 0, 0, 0));
  auto* narrowHeader = new PavPageHeader(
      QStringLiteral("A long page title that wraps onto a second line and is then cut"), leagueEyebrow(),
      {new PavButton(QStringLiteral("Invite"), [] {}, {.tier = PavPillTier::inverse, .height = 40})}, QMargins());
  // In a row, so its height is measured at the narrow width it gets.
  narrowHeader->setFixedWidth(440);

  // The first text has no width and takes what the fixed columns and the two gaps leave. In a row
  // 400 wide that is 400 - 2 * 16 - 40 - 60 = 268.
  auto* gapRow = new GapRow(
      {galleryText(QStringLiteral("Comets")), galleryText(QStringLiteral("12")), galleryText(QStringLiteral("W 3-1"))},
      16, {std::nullopt, 40, 60});

  // The last step has an empty description, which shows a step with a title alone.
  auto* steps =
      new PavNumberedSteps({{QStringLiteral("Create your team"), QStringLiteral("Name it and pick the sport.")},
                            {QStringLiteral("Invite players"), QStringLiteral("Share the link or the code.")},
                            {QStringLiteral("Schedule a game"), {}}});

  auto* titled = galleryRow(
      {new PavTitledGroup(QStringLiteral("Next up"), {galleryText(QStringLiteral("Sat, Mar 8 vs Owls"))}, true),
       new PavTitledGroup(QStringLiteral("Pinned"), {galleryText(QStringLiteral("Bring water"))})},
      48);

  auto* divided =
      new PavDividedColumn({galleryText(QStringLiteral("Ava Stone")), galleryText(QStringLiteral("Ben Ortiz"))});

  // The rows touch, since margins and spacing are 0. The first one draws the divider on its own
  // bottom edge and the second draws none, so a single line separates them.
  auto* copyRows = new QWidget;
  auto* copyLayout = new QVBoxLayout(copyRows);
  copyLayout->setContentsMargins(0, 0, 0, 0);
  copyLayout->setSpacing(0);
  copyLayout->addWidget(
      new CopyRow(QStringLiteral("mail"), QStringLiteral("ava.stone@example.org"), QStringLiteral("Email"), true));
  copyLayout->addWidget(
      new CopyRow(QStringLiteral("call"), QStringLiteral("(555) 010-2040"), QStringLiteral("Phone"), false));

  // The words are plain ASCII, so reading them as Latin-1 loses nothing. The wrap sample below
  // takes these widgets with a gap of 8.
  std::vector<QWidget*> words;
  for (const char* word : {"Forward", "Midfield", "Defence", "Goalkeeper", "Bench", "Captain", "Coach"})
    words.push_back(galleryText(QString::fromLatin1(word)));

  auto* sidePanel =
      fixedHeight(new PavSidePanel(
                      {new PavTitledGroup(QStringLiteral("Turnout"), {galleryText(QStringLiteral("82 % this season"))}),
                       new PavTitledGroup(QStringLiteral("Open poll"), {galleryText(QStringLiteral("Team dinner?"))})}),
                  230);

  // The order of this list is the order on the page, as gallerySection stacks the samples from top
  // to bottom. The narrow header goes through galleryRow, whose trailing stretch takes the width
  // beyond its 440.
  return gallerySection(
      QStringLiteral("Layout"),
      {gallerySample(QStringLiteral("Page header"), header),
       gallerySample(QStringLiteral("Page header, stacked"), galleryRow({narrowHeader})),
       gallerySample(
           QStringLiteral("Section headers"),
           galleryRow({new PavSectionHeader(QStringLiteral("Roster")),
                       new PavSectionHeader(QStringLiteral("Going"),
                                            {.color = accent(), .trailing = galleryText(QStringLiteral("8"))})},
                      24)),
       gallerySample(QStringLiteral("Eyebrow"), leagueEyebrow()),
       gallerySample(QStringLiteral("List rows in a settings group"), listRows()),
       gallerySample(QStringLiteral("Titled groups"), titled),
       gallerySample(QStringLiteral("Divided column and hairlines"), divided),
       gallerySample(QStringLiteral("Strong hairline"), new PavHairline(true)),
       gallerySample(QStringLiteral("Gap row"), gapRow), gallerySample(QStringLiteral("Wrap"), new PavWrap(words, 8)),
       gallerySample(QStringLiteral("Numbered steps"), steps), gallerySample(QStringLiteral("Copy rows"), copyRows),
       gallerySample(QStringLiteral("Rounded path shapes"), new ShapeSample),
       gallerySample(QStringLiteral("Side panel"), sidePanel)});
}

}  // namespace qv::core::ui
