/*
 * Builds a titled list of options with the current one marked, and runs a picked key through the
 * caller's callback as a spawned task. A row's action calls choose, which raises m_busy and spawns
 * OptionPickerFlow::run. The flow awaits the callback, then either closes the surrounding sheet or
 * lowers m_busy so that another row can be picked.
 */
#include "core/ui/sheets/option_picker_sheet.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {

class OptionPickerFlow {
 public:
  // The key comes in by value because the coroutine outlives the call to choose, whose reference
  // points into a row's action.
  static platform::async::Task<> run(QPointer<OptionPickerSheet> sheet, QString key) {
    // Copied into the coroutine: the sheet, and m_onSelect with it, may be destroyed while the
    // callback's task is still running.
    OptionSelectCallback select = sheet->m_onSelect;
    const bool applied = co_await select(key);
    // The QPointer turns null if the sheet was destroyed during the await; no member may be
    // touched after that.
    if (!sheet) co_return;
    if (applied) {
      // m_busy stays true here, so a second pick does nothing while the sheet goes away.
      closeNearestSheet(sheet);
      co_return;
    }
    sheet->m_busy = false;
  }
};

OptionPickerSheet::OptionPickerSheet(QString title, std::vector<PickerOption> options, QString currentKey,
                                     OptionSelectCallback onSelect, QString note, QWidget* parent)
    : QWidget(parent), m_onSelect(std::move(onSelect)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(28, 28, 28, 12);
  column->setSpacing(0);
  column->addWidget(
      new ThemedText(title, [](const AppTheme& theme) { return theme.text.headlineSmall; }, {.maxLines = 0}));
  if (!note.isEmpty()) {
    column->addSpacing(8);
    column->addWidget(new ThemedText(note,
                                     [](const AppTheme& theme) {
                                       TextStyle style = theme.text.bodySmall.withColor(theme.pav.placeholder);
                                       style.height = 1.5;
                                       return style;
                                     },
                                     {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0}));
  }
  column->addSpacing(14);

  auto* list = new QWidget;
  auto* rowsColumn = new QVBoxLayout(list);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  rowsColumn->setSpacing(0);
  for (size_t i = 0; i < options.size(); ++i) {
    const PickerOption& option = options[i];
    const bool current = option.key == currentKey;
    PavListRow::Options rowOptions;
    // Captures a copy of the key, since the options vector ends with the constructor.
    rowOptions.action = [this, key = option.key] { choose(key); };
    rowOptions.bottomRule = i + 1 < options.size();
    rowOptions.sidePadding = false;
    if (current) {
      rowOptions.tint = [](const AppTheme& theme) { return theme.pav.accent; };
      rowOptions.trailing =
          new ThemedIcon(QStringLiteral("check"), 18, [](const AppTheme& theme) { return theme.pav.accent; });
    }
    auto* row = new PavListRow(option.label, rowOptions);
    row->setObjectName(QStringLiteral("option_") + option.key);
    row->setMinimumHeight(44);
    m_rows.push_back(row);
    rowsColumn->addWidget(row);
  }
  QScrollArea* scroll = makeVerticalScrollArea(list);
  // Shrink-wrapped: as tall as the rows until the window runs out.
  scroll->setMinimumHeight(std::min(list->sizeHint().height(), 44 * 6));
  column->addWidget(scroll, 1);
}

void OptionPickerSheet::choose(const QString& key) {
  if (m_busy) return;
  m_busy = true;
  platform::async::spawn(OptionPickerFlow::run(this, key), QStringLiteral("option choice"));
}

}  // namespace qv::core::ui
