/*
 * Keeps the child widgets of one row in step with the state handed in: text fields are found by
 * field id, pills by their place in the list. Both setters reuse the widgets already made and
 * create only what is lacking, so a widget in use survives an update. What the user does goes out
 * through the two callbacks given at construction.
 */
#include "features/import/views/import_row_editor.h"

#include <set>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/import_cell_field.h"

namespace qv::importing {

ImportRowEditor::ImportRowEditor(Edit edit, Choose choose, QWidget* parent)
    : QWidget(parent), m_edit(std::move(edit)), m_choose(std::move(choose)) {
  setObjectName(QStringLiteral("importRowEditor"));
  // The row under it is painted by the list; only the fields are widgets.
  setAttribute(Qt::WA_NoSystemBackground);
}

void ImportRowEditor::setFields(const std::vector<Field>& fields) {
  std::set<int> placed;
  for (const Field& wanted : fields) {
    placed.insert(wanted.field);
    core::ui::ImportCellField*& shown = m_fields[wanted.field];
    // A field id seen for the first time gets a null pointer here, which marks it as new. The text
    // is passed only at creation; later calls leave it alone, so they can't overwrite typing.
    if (!shown) {
      const int id = wanted.field;
      shown = new core::ui::ImportCellField({.text = wanted.text,
                                             .hint = wanted.hint,
                                             .onChanged = [this, id](const QString& text) { m_edit(id, text); },
                                             .flagged = wanted.flagged,
                                             .keyboardType = wanted.keyboardType},
                                            this);
    }
    shown->setFlagged(wanted.flagged);
    shown->setGeometry(wanted.rect);
    shown->show();
  }
  // A field no longer wanted is hidden and stays in the map, so it returns with its text when
  // named again.
  for (const auto& [id, field] : m_fields) {
    if (!placed.count(id)) field->hide();
  }
}

// The pills stay while the row keeps its options, so a tap's focus stays.
void ImportRowEditor::setOptions(const std::vector<Option>& options) {
  while (m_options.size() > options.size()) {
    delete m_options.back();
    m_options.pop_back();
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    // New pills are appended and surplus ones leave from the end, so the index captured below
    // stays the pill's position.
    if (i == m_options.size()) {
      const int option = int(i);
      m_options.push_back(new core::ui::PavChoicePill(
          options[i].label, options[i].chosen,
          [this, option] {
            if (m_choose) m_choose(option);
          },
          {.height = options[i].rect.height()}, this));
    }
    core::ui::PavChoicePill* pill = m_options[i];
    pill->setLabel(options[i].label);
    pill->setSelected(options[i].chosen);
    pill->setGeometry(options[i].rect);
    pill->show();
  }
}

core::ui::ImportCellField* ImportRowEditor::field(int field) const {
  const auto found = m_fields.find(field);
  return found == m_fields.end() || found->second->isHidden() ? nullptr : found->second;
}

}  // namespace qv::importing
