#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "core/ui/fields/keyboard_type.h"

namespace qv::core::ui {
class ImportCellField;
}

namespace qv::importing {

// The editor of one preview row: over the painted row, a field at each of
// its latched cells. A field keeps what the user types; the row's new state
// moves only its outline and place, so typing and re-checks keep the focus.
class ImportRowEditor : public QWidget {
 public:
  struct Field {
    int field = -1;
    QString text;  // the first text of a new field
    QString hint;
    bool flagged = false;
    core::ui::PavKeyboardType keyboardType = core::ui::PavKeyboardType::text;
    QRect rect;
  };
  using Edit = std::function<void(int field, const QString& text)>;

  explicit ImportRowEditor(Edit edit, QWidget* parent = nullptr);

  void setFields(const std::vector<Field>& fields);
  core::ui::ImportCellField* field(int field) const;

 private:
  Edit m_edit;
  std::map<int, core::ui::ImportCellField*> m_fields;
};

}  // namespace qv::importing
