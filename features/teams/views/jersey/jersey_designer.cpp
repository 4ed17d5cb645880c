/*
 * Edits one JerseyDesign and a sample number through two complete sets of controls, one for the
 * narrow layout and one for the wide, both built in the constructor. A control calls a setter, the
 * setter changes the state and sync() writes that state to both sets, so a change of layout loses
 * nothing. save() hands a copy of the design to JerseySaveFlow, which reports back through saved()
 * or saveFailed() if the page still exists. The public accessors answer for the set on screen.
 */
#include "features/teams/views/jersey/jersey_designer.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/layout/wrap_layout.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/teams/state/team_repository_providers.h"
#include "features/teams/views/fields/digits_only_formatter.h"
#include "features/teams/views/jersey/color_swatch_picker.h"
#include "features/teams/views/jersey/jersey_pattern_picker.h"
#include "features/teams/views/jersey/jersey_style.h"
#include "features/teams/views/jersey/jersey_view.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/async/task.h"
#include "platform/router/router.h"
#include "platform/state/consumer_widget.h"

namespace qv::teams {

namespace {

namespace ui = core::ui;

constexpr double kPreviewSize = 176;
// The order here is the order of the pills: sync() pairs pill i with entry i.
const std::vector<JerseyNumberColor> kNumberColors{JerseyNumberColor::automatic, JerseyNumberColor::black,
                                                   JerseyNumberColor::white};

// A stored jersey is taken as it is. Without one the sport decides the pattern, and the two
// colours are fixed starting values.
JerseyDesign initialDesign(const JerseyDesignerArgs& args) {
  if (args.jersey) return *args.jersey;
  JerseyDesign design;
  design.pattern = defaultJerseyPatternForSport(args.sport);
  design.shirtHex = QStringLiteral("#F5F1E6");
  design.accentHex = QStringLiteral("#10B981");
  design.numberColor = JerseyNumberColor::automatic;
  return design;
}

// A caption in small capitals over its content.
QWidget* captioned(const QString& caption, QWidget* content) {
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* label = new ui::ThemedText(
      caption, [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); });
  column->addWidget(label);
  column->addWidget(content);
  return block;
}

QWidget* columnOf(const std::vector<QWidget*>& blocks) {
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(26);
  for (QWidget* block : blocks) column->addWidget(block);
  // Takes up the spare height, so a column shorter than its neighbour keeps its blocks at the top.
  column->addStretch();
  return holder;
}

}  // namespace

// One layout's controls, as plain pointers that own nothing: the widgets belong to their Qt
// parents. buildBlocks() fills in each pointer, and sync() follows them without a null check.
struct JerseyDesigner::Blocks {
  JerseyView* preview = nullptr;
  ui::PavTextField* number = nullptr;
  std::vector<ui::PavChoicePill*> numberColors;
  JerseyPatternPicker* patterns = nullptr;
  ColorSwatchPicker* shirt = nullptr;
  ColorSwatchPicker* accent = nullptr;
};

// Writes the jersey; the page may be gone when the write is over.
class JerseySaveFlow {
 public:
  // The parameters are taken by value because the coroutine can outlive the call that started it.
  // The QPointer turns null when the page is destroyed during the write.
  static platform::async::Task<> run(QPointer<JerseyDesigner> view, TeamRepository teams, QString teamId,
                                     JerseyDesign design) {
    // The exception is kept rather than handled in the catch block, so that one check of the view
    // covers both outcomes.
    std::exception_ptr failure;
    try {
      co_await teams.updateJersey(teamId, design);
    } catch (...) {
      failure = std::current_exception();
    }
    // With the page gone there is nothing to navigate or to show an error on, so the outcome is
    // dropped.
    if (!view) co_return;
    if (failure) {
      view->saveFailed(failure);
    } else {
      view->saved();
    }
  }
};

// m_design and m_silhouette are computed from m_args, not from the moved-from args, which relies
// on m_args being declared before them in the class.
JerseyDesigner::JerseyDesigner(QString teamId, JerseyDesignerArgs args, QWidget* parent)
    : QWidget(parent),
      m_teamId(std::move(teamId)),
      m_args(std::move(args)),
      m_design(initialDesign(m_args)),
      m_silhouette(jerseySilhouetteForSport(m_args.sport)),
      m_narrow(std::make_unique<Blocks>()),
      m_wide(std::make_unique<Blocks>()) {
  setObjectName(QStringLiteral("jersey_designer"));
  const QString title = m_args.setUp ? QStringLiteral("Design your jersey") : QStringLiteral("Edit your jersey");
  // Both sets are built while this argument is put together, the narrow one first, so m_sheet is
  // still null during buildBlocks() and wideBody().
  m_sheet = new ui::PavFormSheet(
      {.eyebrowTitle = m_args.setUp ? QStringLiteral("Step 2 of 2") : QStringLiteral("Team settings"),
       .fields = buildBlocks(*m_narrow),
       .submitLabel = m_args.setUp ? QStringLiteral("Continue") : QStringLiteral("Save"),
       .onSubmit = [this] { save(); },
       .heading = title,
       .onClose = [this] { leave(); },
       .customBody = wideBody(),
       .submitKey = QStringLiteral("jersey_designer_continue_button")},
      this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
  // Fills in what buildBlocks() left blank: the empty looks and the unselected pills. It has to
  // come after the sheet, because sync() needs both sets complete.
  sync();
}

// Defined here, where Blocks is complete; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
JerseyDesigner::~JerseyDesigner() = default;

// Creates one set of controls, records in `blocks` those that sync() updates, and returns the
// seven blocks from top to bottom. wideBody() splits that list by position, so a block added or
// moved here also changes what lands in each wide column.
std::vector<QWidget*> JerseyDesigner::buildBlocks(Blocks& blocks) {
  auto* intro = new ui::ThemedText(
      QStringLiteral("This is every player's default profile photo, with their own number, until they add a real one."),
      [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); },
      {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0});

  blocks.preview = new JerseyView(JerseyLook{}, kPreviewSize);
  auto* previewRow = new QWidget;
  auto* centred = new QHBoxLayout(previewRow);
  centred->setContentsMargins(0, 0, 0, 0);
  centred->addWidget(blocks.preview, 0, Qt::AlignHCenter);

  // Digits only and at most two of them, so the number runs from "0" to "99"; it can also be
  // empty. Each edit goes to setSampleNumber(), which passes it on to the other layout's field.
  blocks.number = new ui::PavTextField(QString(), {.key = QStringLiteral("jersey_sample_number"),
                                                   .text = m_number,
                                                   .keyboardType = ui::PavKeyboardType::number,
                                                   .onChanged = [this](const QString& text) { setSampleNumber(text); },
                                                   .extraFormatters = {std::make_shared<DigitsOnlyFormatter>()},
                                                   .maxLength = 2});
  blocks.number->setFixedWidth(96);
  blocks.number->lineEdit()->setAlignment(Qt::AlignCenter);

  auto* colors = new QWidget;
  auto* colorRow = new QHBoxLayout(colors);
  colorRow->setContentsMargins(0, 0, 0, 0);
  colorRow->setSpacing(8);
  for (const JerseyNumberColor color : kNumberColors) {
    // Built unselected; sync() marks the pill that matches the design.
    auto* pill = new ui::PavChoicePill(jerseyNumberColorLabel(color), false, [this, color] { setNumberColor(color); });
    pill->setObjectName(QStringLiteral("jersey_number_color_") + core::enumName(color));
    blocks.numberColors.push_back(pill);
    colorRow->addWidget(pill);
  }
  colorRow->addStretch();

  blocks.patterns = new JerseyPatternPicker([this](JerseyPattern pattern) { setPattern(pattern); });
  blocks.shirt =
      new ColorSwatchPicker(jerseyPalette(), m_design.shirtHex, [this](const QString& hex) { setShirt(hex); });
  blocks.shirt->setObjectName(QStringLiteral("jersey_shirt_colors"));
  blocks.accent =
      new ColorSwatchPicker(jerseyPalette(), m_design.accentHex, [this](const QString& hex) { setAccent(hex); });
  blocks.accent->setObjectName(QStringLiteral("jersey_accent_colors"));

  return {intro,
          previewRow,
          captioned(QStringLiteral("SAMPLE NUMBER"), blocks.number),
          captioned(QStringLiteral("NUMBER COLOR"), colors),
          captioned(QStringLiteral("PATTERN"), blocks.patterns),
          captioned(QStringLiteral("SHIRT"), blocks.shirt),
          captioned(QStringLiteral("ACCENT"), blocks.accent)};
}

QWidget* JerseyDesigner::wideBody() {
  const std::vector<QWidget*> blocks = buildBlocks(*m_wide);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(30, 26, 30, 26);
  column->setSpacing(28);
  column->addWidget(
      new ui::ThemedText(m_args.setUp ? QStringLiteral("Design your jersey") : QStringLiteral("Edit your jersey"),
                         [](const core::AppTheme& theme) { return theme.text.displaySmall; }));
  auto* row = new QHBoxLayout;
  row->setSpacing(36);
  // The first four blocks, from the intro to the number colour, go left; pattern, shirt and accent
  // go right. The widths are shared 2 to 3, so of 500 free pixels the left column gets 200.
  row->addWidget(columnOf({blocks.begin(), blocks.begin() + 4}), 2);
  row->addWidget(columnOf({blocks.begin() + 4, blocks.end()}), 3);
  column->addLayout(row, 1);
  // The card takes its height from its body: the scroll area asks for the
  // body's height (the card caps it) and scrolls what does not fit.
  QScrollArea* scroll = ui::makeVerticalScrollArea(body);
  // Asked for only now that the body holds its content; earlier the hint would be too small.
  scroll->setMinimumHeight(body->sizeHint().height());
  return scroll;
}

// Falls back to the narrow set while there is no sheet yet.
const JerseyDesigner::Blocks& JerseyDesigner::shown() const {
  return m_sheet && m_sheet->isWide() ? *m_wide : *m_narrow;
}

JerseyView* JerseyDesigner::preview() const { return shown().preview; }
ui::PavTextField* JerseyDesigner::numberField() const { return shown().number; }
const std::vector<ui::PavChoicePill*>& JerseyDesigner::numberColorPills() const { return shown().numberColors; }
JerseyPatternPicker* JerseyDesigner::patternPicker() const { return shown().patterns; }
ColorSwatchPicker* JerseyDesigner::shirtPicker() const { return shown().shirt; }
ColorSwatchPicker* JerseyDesigner::accentPicker() const { return shown().accent; }

// The early return also ends the echo between the two fields: typing "7" in one makes sync() set
// "7" in the other, and if that field reports the change, the number is already equal and nothing
// more happens.
void JerseyDesigner::setSampleNumber(const QString& number) {
  if (number == m_number) return;
  m_number = number;
  sync();
}

void JerseyDesigner::setNumberColor(JerseyNumberColor color) {
  m_design.numberColor = color;
  sync();
}

void JerseyDesigner::setPattern(JerseyPattern pattern) {
  m_design.pattern = pattern;
  sync();
}

// The hex is stored as the palette spells it. A stored colour in another letter case keeps its own
// spelling until a swatch is tapped.
void JerseyDesigner::setShirt(const QString& hex) {
  m_design.shirtHex = hex;
  sync();
}

void JerseyDesigner::setAccent(const QString& hex) {
  m_design.accentHex = hex;
  sync();
}

// State flows one way here, from the design and the number into both sets, including the one not
// on screen. A setter that skipped this call would leave the preview and the selections showing
// the old choice.
void JerseyDesigner::sync() {
  const JerseyLook look = jerseyLookOf(m_design, m_silhouette, m_number);
  for (Blocks* blocks : {m_narrow.get(), m_wide.get()}) {
    blocks->preview->setLook(look);
    // The field being typed in already has this text and is left alone, so its cursor stays where
    // it is.
    if (blocks->number->text() != m_number) blocks->number->setText(m_number);
    for (size_t i = 0; i < kNumberColors.size(); ++i) {
      blocks->numberColors[i]->setSelected(kNumberColors[i] == m_design.numberColor);
    }
    blocks->patterns->show(look);
    blocks->shirt->setValue(m_design.shirtHex);
    blocks->accent->setValue(m_design.accentHex);
  }
}

// The flag and the sheet's busy state change together: the flag guards save(), the sheet shows it.
void JerseyDesigner::setSaving(bool saving) {
  m_saving = saving;
  m_sheet->setBusy(saving);
}

// A second call during a write is ignored. The flow gets its own copy of the design, so changes
// made while it runs are not part of that write.
void JerseyDesigner::save() {
  if (m_saving) return;
  const TeamRepository teams = platform::state::containerOf(this).read(teamRepositoryProvider);
  // Set before the flow starts: if the flow failed before spawn() returned, setting it afterwards
  // would undo the reset in saveFailed() and leave the page busy.
  setSaving(true);
  platform::async::spawn(JerseySaveFlow::run(this, teams, m_teamId, m_design), QStringLiteral("jersey save"));
}

void JerseyDesigner::saved() {
  // The saving flag stays: the page is left.
  platform::router::Router* router = pageRouter(this);
  if (!router) return;
  // Set-up moves on to onboarding whatever lies beneath this page. An edit returns to the page it
  // came from, and goes to the team settings by name only when there is nothing to pop.
  if (m_args.setUp) {
    router->goNamed(QStringLiteral("team-onboarding"), {{QStringLiteral("teamId"), m_teamId}});
  } else if (!router->pop()) {
    router->goNamed(QStringLiteral("team-settings"), {{QStringLiteral("teamId"), m_teamId}});
  }
}

// The busy state is lifted first, so the user can try again; the design is untouched and the page
// stays.
void JerseyDesigner::saveFailed(std::exception_ptr error) {
  setSaving(false);
  core::reportError(platform::state::containerOf(this), this, std::move(error), {}, kSaveFailed);
}

// Nothing is written. Unlike saved(), this tries to go back first even in set-up.
void JerseyDesigner::leave() {
  platform::router::Router* router = pageRouter(this);
  if (!router) return;
  // In set-up the designer replaced the stack: without a page to go back
  // to, closing skips the design and goes on to the next step.
  if (router->pop()) return;
  const QString next = m_args.setUp ? QStringLiteral("team-onboarding") : QStringLiteral("team-settings");
  router->goNamed(next, {{QStringLiteral("teamId"), m_teamId}});
}

}  // namespace qv::teams
