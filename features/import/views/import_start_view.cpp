/*
 * Builds the start of an import as one scrolling column: a heading, a card whose button picks a
 * file, and a card of expected columns with the template download. The constructor makes the three
 * parts with the helper functions and then arranges the two cards by `wide`. It is fixed once
 * built: a new width class or new texts need a new view. The two callbacks move into their
 * buttons, so the view reads no file and saves no template itself.
 */
#include "features/import/views/import_start_view.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/import/views/import_card.h"

namespace qv::importing {

namespace {

using core::AppTheme;
using core::ui::ThemedText;

// `wide` is captured by value because the style function outlives this call: it takes a theme and
// gives the style for it, rather than a style worked out here once.
QWidget* heading(bool wide, const ImportStartTexts& texts) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* title = new ThemedText(
      texts.title, [wide](const AppTheme& theme) { return wide ? theme.text.displaySmall : theme.text.headlineSmall; });
  title->setObjectName(QStringLiteral("startTitle"));
  auto* subtitle = new ThemedText(
      texts.subtitle, [](const AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); },
      {.maxLines = 0});
  subtitle->setObjectName(QStringLiteral("startSubtitle"));
  column->addWidget(title);
  column->addWidget(subtitle);
  return box;
}

// The stretches at both ends keep the icon, text and button in the middle when the card is taller
// than they need, as it can be beside a longer columns card.
QWidget* chooseFileCard(std::function<void()> choose) {
  auto* card = new ImportCard;
  card->setObjectName(QStringLiteral("chooseFileCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 32, 24, 32);
  column->setSpacing(14);
  column->addStretch();
  auto* icon = new core::ui::ThemedIcon(QStringLiteral("upload_file"), 40,
                                        [](const AppTheme& theme) { return theme.pav.accent; });
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addWidget(new ThemedText(QStringLiteral("Choose a .csv or .xlsx file"),
                                   [](const AppTheme& theme) { return theme.text.titleSmall; },
                                   {.alignment = Qt::AlignCenter}));
  auto* button = new core::ui::PavButton(
      QStringLiteral("Choose file"), std::move(choose),
      {.key = QStringLiteral("chooseFile"), .icon = QStringLiteral("folder_open"), .height = 42});
  column->addWidget(button, 0, Qt::AlignHCenter);
  column->addStretch();
  return card;
}

// `required` changes the label alone; nothing here checks a file for the column.
QWidget* columnRow(const QString& name, bool required) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  line->addWidget(new ThemedText(name, [](const AppTheme& theme) { return core::monoTextStyle(theme.pav, 13); }));
  line->addWidget(
      new ThemedText(required ? QStringLiteral("- required") : QStringLiteral("- optional"),
                     [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); }));
  line->addStretch();
  return row;
}

// Required columns come first, then the optional ones, each in the order of its list. An empty
// list adds no rows.
QWidget* templateCard(const ImportStartTexts& texts, std::function<void()> download) {
  auto* card = new ImportCard;
  card->setObjectName(QStringLiteral("templateCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(8);
  column->addWidget(new core::ui::PavSectionHeader(QStringLiteral("Expected columns")));
  for (const QString& name : texts.required) column->addWidget(columnRow(name, true));
  for (const QString& name : texts.optional) column->addWidget(columnRow(name, false));
  column->addSpacing(8);
  column->addWidget(new core::ui::PavButton(QStringLiteral("Download template"), std::move(download),
                                            {.key = QStringLiteral("downloadTemplate"),
                                             .icon = QStringLiteral("download"),
                                             .tier = core::ui::PavPillTier::outlined,
                                             .height = 40,
                                             .fullWidth = true}));
  column->addStretch();
  return card;
}

}  // namespace

ImportStartView::ImportStartView(bool wide, ImportStartTexts texts, std::function<void()> choose,
                                 std::function<void()> downloadTemplate, QWidget* parent)
    : QWidget(parent) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(24);
  column->addWidget(heading(wide, texts));
  QWidget* chooser = chooseFileCard(std::move(choose));
  QWidget* columns = templateCard(texts, std::move(downloadTemplate));
  if (wide) {
    // The row starts without a parent, so the cards put in it belong to the content widget only
    // once addLayout joins it to the column.
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    row->addWidget(chooser, 1);
    // The fixed width leaves the rest to the chooser, which has the stretch: with content 1000
    // wide, 1000 - 280 - 24 gives it 696. AlignTop keeps this card at its own height, while the
    // chooser fills the height of the row.
    columns->setFixedWidth(kTemplateCardWidth);
    row->addWidget(columns, 0, Qt::AlignTop);
    column->addLayout(row);
  } else {
    column->addWidget(chooser);
    column->addWidget(columns);
  }
  // Takes up spare height below the cards, so that they stay at the top of a tall window.
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(core::ui::makeVerticalScrollArea(content));
}

}  // namespace qv::importing
