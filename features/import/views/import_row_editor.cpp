#include "features/import/views/import_row_editor.h"

#include <set>

#include "core/ui/fields/import_cell_field.h"

namespace qv::importing {

ImportRowEditor::ImportRowEditor(Edit edit, QWidget* parent) : QWidget(parent), m_edit(std::move(edit)) {
  setObjectName(QStringLiteral("importRowEditor"));
  // The row under it is painted by the list; only the fields are widgets.
  setAttribute(Qt::WA_NoSystemBackground);
}

void ImportRowEditor::setFields(const std::vector<Field>& fields) {
  std::set<int> placed;
  for (const Field& wanted : fields) {
    placed.insert(wanted.field);
    core::ui::ImportCellField*& shown = m_fields[wanted.field];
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
  for (const auto& [id, field] : m_fields) {
    if (!placed.count(id)) field->hide();
  }
}

core::ui::ImportCellField* ImportRowEditor::field(int field) const {
  const auto found = m_fields.find(field);
  return found == m_fields.end() || found->second->isHidden() ? nullptr : found->second;
}

}  // namespace qv::importing
