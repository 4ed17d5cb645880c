/*
 * Builds one page that shows the design system's buttons, small controls, fields and preview cells
 * in contrasting states. createControlsGallerySection() makes the themed page and its column, then
 * three functions append to that column in turn, so the order of the calls is the order on the
 * page. Views in a row from addRow() stand side by side, while those added to the column directly
 * get a line of their own. Action callbacks are empty; only some of the switch handlers change a
 * view.
 */
#include "core/ui/controls/controls_gallery.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_switch.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/field_pair.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/fields/preview_cell.h"

namespace qv::core::ui {

namespace {

// The section's page: the theme's surface behind the views.
class GallerySurface : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The surface colour is asked for at each paint rather than stored, so a repaint uses whatever
  // the lookup then gives.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), surfaceColor(this)); }
};

// A small capitals heading over each group.
class GalleryCaption : public QWidget {
 public:
  GalleryCaption(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    // The caption may widen with the column but keeps its hinted height, so spare height goes to
    // the stretch at the end of the page.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // The 6 extra pixels end up above the text, as paintEvent() aligns it to the bottom: a line
  // height of 12.5 gives 13 + 6 = 19. The width of 100 is only a preference under the Expanding
  // policy.
  QSize sizeHint() const override { return QSize(100, static_cast<int>(std::ceil(style().lineHeight())) + 6); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintText(painter, QRectF(rect()), style(), m_text.toUpper(), {.alignment = Qt::AlignLeft | Qt::AlignBottom});
  }

 private:
  // Hides QWidget::style(), so inside this class style() means the text style. It is built anew on
  // each call, for the hint and for the paint alike.
  TextStyle style() const { return eyebrowTextStyle(pavThemeOf(this), 10, {.color = pavThemeOf(this).muted}); }
  QString m_text;
};

QHBoxLayout* addRow(QVBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  // The alignment belongs to the row as an item of the column: the row keeps its natural width at
  // the left instead of spreading its views over the full width.
  row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The column takes ownership of the row, so callers only fill the pointer they get back and
  // never delete it.
  column->addLayout(row);
  return row;
}

void addButtons(QWidget* page, QVBoxLayout* column) {
  // An empty lambda still makes a non-null std::function, so these buttons count as having an
  // action and keep their full colours. Passing {} instead, as the "No action" buttons do, leaves
  // the function null.
  const auto noop = [] {};
  column->addWidget(new GalleryCaption(QStringLiteral("Buttons"), page));
  QHBoxLayout* tiers = addRow(column);
  tiers->addWidget(new PavButton(QStringLiteral("Primary"), noop, {.icon = QStringLiteral("check")}, page));
  tiers->addWidget(new PavButton(QStringLiteral("Inverse"), noop, {.tier = PavPillTier::inverse}, page));
  tiers->addWidget(new PavButton(QStringLiteral("Outlined"), noop, {.tier = PavPillTier::outlined}, page));
  tiers->addWidget(new PavButton(QStringLiteral("Tinted"), noop, {.tier = PavPillTier::tinted}, page));

  QHBoxLayout* heights = addRow(column);
  // The heights straddle the size steps in pavButtonLook(): 46 gets a 20 px icon and 15 px text,
  // 44 an 18 px icon and 15 px text, 40 an 18 px icon and 13 px text.
  for (double height : {46.0, 44.0, 40.0}) {
    heights->addWidget(new PavButton(QStringLiteral("Height %1").arg(height), noop,
                                     {.icon = QStringLiteral("add"), .tier = PavPillTier::outlined, .height = height},
                                     page));
  }
  QHBoxLayout* states = addRow(column);
  states->addWidget(new PavButton(QStringLiteral("No action"), {}, {}, page));
  states->addWidget(new PavButton(QStringLiteral("No action"), {}, {.tier = PavPillTier::outlined}, page));
  // Has no action either, but keepColorsWithoutAction stops the dimming, so it is also announced
  // as enabled, unlike the two before it.
  states->addWidget(new PavButton(QStringLiteral("You voted Yes"), {},
                                  {.tier = PavPillTier::tinted, .height = 40, .keepColorsWithoutAction = true}, page));
  // Goes straight into the column: fullWidth gives it an Expanding policy, which a left-aligned
  // row would hold to its natural width.
  column->addWidget(new PavButton(QStringLiteral("Sign in"), noop,
                                  {.key = QStringLiteral("login_submit_button"), .fullWidth = true}, page));
  QHBoxLayout* narrow = addRow(column);
  auto* cut = new PavButton(QStringLiteral("A label far too long for its narrow place"), noop,
                            {.icon = QStringLiteral("download"), .tier = PavPillTier::outlined}, page);
  // The cap is narrower than the label needs, so paintIconLabelRow() has to end the label in an
  // ellipsis while the icon stays whole.
  cut->setMaximumWidth(220);
  narrow->addWidget(cut);
  narrow->addWidget(new PavAddButton(QStringLiteral("Event"), noop, page));
}

void addSmallControls(QWidget* page, QVBoxLayout* column) {
  const auto noop = [] {};
  column->addWidget(new GalleryCaption(QStringLiteral("Text and icon buttons"), page));
  QHBoxLayout* text = addRow(column);
  text->addWidget(new PavTextButton(QStringLiteral("Cancel"), noop, {}, page));
  text->addWidget(
      new PavTextButton(QStringLiteral("Skip for now"), noop, {.icon = QStringLiteral("arrow_forward")}, page));
  // The colour is passed as a function of the theme, not as a fixed value, so it is picked from
  // the theme the function is called with.
  text->addWidget(new PavTextButton(QStringLiteral("Close poll early"), noop,
                                    {.color = [](const AppTheme& theme) { return theme.pav.attendanceOut; }}, page));
  QHBoxLayout* icons = addRow(column);
  // The icon buttons in this row are given no label, so each gets a tooltip that says in words
  // what pressing it is for.
  icons->addWidget(new PavIconButton(QStringLiteral("chevron_left"), noop,
                                     {.size = 32, .iconSize = 18, .tooltip = QStringLiteral("Previous month")}, page));
  icons->addWidget(
      new PavIconButton(QStringLiteral("search"), noop, {.tooltip = QStringLiteral("Search messages")}, page));
  icons->addWidget(new PavIconButton(QStringLiteral("send"), noop,
                                     {.size = 44, .tier = PavPillTier::primary, .tooltip = QStringLiteral("Send")},
                                     page));
  icons->addWidget(
      new PavIconButton(QStringLiteral("close"), noop,
                        {.size = 44, .tier = PavPillTier::inverse, .tooltip = QStringLiteral("Close search")}, page));

  column->addWidget(new GalleryCaption(QStringLiteral("Choice pills and tags"), page));
  QHBoxLayout* pills = addRow(column);
  // The pills come in pairs, one passed true and one false: first without icons, then with them.
  // Only "Games" names a selectedTier of its own.
  pills->addWidget(new PavChoicePill(QStringLiteral("Upcoming"), true, noop, {}, page));
  pills->addWidget(new PavChoicePill(QStringLiteral("Past"), false, noop, {}, page));
  pills->addWidget(new PavChoicePill(QStringLiteral("Games"), true, noop,
                                     {.icon = QStringLiteral("sports_soccer"), .selectedTier = PavPillTier::tinted},
                                     page));
  pills->addWidget(
      new PavChoicePill(QStringLiteral("Practices"), false, noop, {.icon = QStringLiteral("event")}, page));
  QHBoxLayout* tags = addRow(column);
  tags->addWidget(new PavTag(QStringLiteral("New"), {}, page));
  tags->addWidget(new PavTag(QStringLiteral("Mgr"), {.fontSize = 9.5}, page));
  // This colour is looked up from the page's theme while the page is being built, unlike that of
  // the "Close poll early" button, which is a function of the theme.
  tags->addWidget(new PavTag(QStringLiteral("Late"), {.color = pavThemeOf(page).duesLate, .fontSize = 9.5}, page));

  column->addWidget(new GalleryCaption(QStringLiteral("Switches"), page));
  QHBoxLayout* switches = addRow(column);
  auto* on = new PavSwitch(true, {}, page);
  // Set after construction because the handler captures the switch's own pointer, which does not
  // exist until then. It hands the reported value back through setValue().
  on->setOnChanged([on](bool value) { on->setValue(value); });
  auto* off = new PavSwitch(false, {}, page);
  off->setOnChanged([off](bool value) { off->setValue(value); });
  switches->addWidget(on);
  switches->addWidget(off);
  // Gets no handler, here or later, to stand beside the two that have one.
  switches->addWidget(new PavSwitch(false, {}, page));
  auto* row = new PavSwitchRow(QStringLiteral("Anonymous voting"),
                               QStringLiteral("Only totals are shown, never who voted for what"), true, {}, page);
  // The handler is set on the inner toggle, but the value goes back through the row.
  row->toggle()->setOnChanged([row](bool value) { row->setValue(value); });
  column->addWidget(row);
  // Has a handler, but one that drops the reported value, where the row above writes it back.
  column->addWidget(new PavSwitchRow(
      QStringLiteral("Manager only"), QStringLiteral("You're not playing - skip position, number, and stats."), false,
      [](bool) {}, page));
}

void addFields(QWidget* page, QVBoxLayout* column) {
  column->addWidget(new GalleryCaption(QStringLiteral("Fields"), page));
  // Given a hint and no text; the email field below is given text and no hint.
  column->addWidget(new PavTextField(
      QStringLiteral("Team name"),
      {.key = QStringLiteral("create_team_name_field"), .hint = QStringLiteral("Riverside FC")}, page));
  column->addWidget(new PavTextField(
      QStringLiteral("Email"),
      {.text = QStringLiteral("sam@example.com"), .keyboardType = PavKeyboardType::emailAddress}, page));
  // Made without the page as parent, unlike its neighbours, because it is handed to the password
  // field as its trailing view. Its action is empty, so pressing it reveals nothing.
  auto* reveal = new PavIconButton(QStringLiteral("visibility"), [] {},
                                   {.size = 32, .iconSize = 18, .tooltip = QStringLiteral("Show password")});
  column->addWidget(new PavTextField(QStringLiteral("Password"),
                                     {.text = QStringLiteral("hunter22"),
                                      .note = QStringLiteral("8 characters minimum"),
                                      .obscured = true,
                                      .trailing = reveal},
                                     page));
  // The line break in the text makes two lines in a field that allows three.
  column->addWidget(new PavTextField(QStringLiteral("Notes"),
                                     {.text = QStringLiteral("Bring both kits.\nKick-off at ten."),
                                      .hint = QStringLiteral("Optional"),
                                      .inputAction = PavInputAction::newline,
                                      .maxLines = 3},
                                     page));
  column->addWidget(new PavTextField(QStringLiteral("Amount"),
                                     {.text = QStringLiteral("$40.00"), .scale = PavFieldScale::display}, page));
  // The first picker has an empty value and a prompt to show instead, the second a value and no
  // prompt. Both are made without a parent and handed to the pair.
  column->addWidget(
      new FieldPair(new PavPickerField(
                        QStringLiteral("Starts"), QString(), [] {}, QStringLiteral("Pick a date and time")),
                    new PavPickerField(QStringLiteral("Team"), QStringLiteral("Riverside FC"), [] {}), 150, page));

  column->addWidget(new GalleryCaption(QStringLiteral("Import preview cells"), page));
  QHBoxLayout* cells = addRow(column);
  cells->addWidget(new PreviewCell(QStringLiteral("Sam Carter"), false, {.placeholder = QStringLiteral("-")}, page));
  // Two spaces: a blank value that is not empty, a different input from the empty string of the
  // next cell.
  cells->addWidget(new PreviewCell(QStringLiteral("  "), false, {.placeholder = QStringLiteral("-")}, page));
  cells->addWidget(new PreviewCell(QString(), true, {.hint = QStringLiteral("add a name")}, page));
  // Built with the flag true and then set to false with its text unchanged, so the page shows a
  // cell after a change of state and not only fresh ones.
  auto* fixed = new PreviewCell(QStringLiteral("sam@example"), true, {.hint = QStringLiteral("add email")}, page);
  fixed->setState(QStringLiteral("sam@example"), false);
  cells->addWidget(fixed);
}

}  // namespace

QWidget* createControlsGallerySection(QWidget* parent) {
  // The views built below end up under this page, so deleting the page deletes them. With a null
  // parent the caller owns the page.
  auto* page = new GallerySurface(parent);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 16, 24, 24);
  column->setSpacing(12);
  addButtons(page, column);
  addSmallControls(page, column);
  addFields(page, column);
  // Takes the spare height, so the views stay packed at the top when the window is taller than
  // they need.
  column->addStretch();
  return page;
}

}  // namespace qv::core::ui
