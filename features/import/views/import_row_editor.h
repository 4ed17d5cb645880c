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
class PavChoicePill;
}  // namespace qv::core::ui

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
  // One pill of the row's choice.
  struct Option {
    QString label;
    bool chosen = false;
    QRect rect;
  };
  using Edit = std::function<void(int field, const QString& text)>;
  using Choose = std::function<void(int option)>;

  ImportRowEditor(Edit edit, Choose choose, QWidget* parent = nullptr);

  void setFields(const std::vector<Field>& fields);
  void setOptions(const std::vector<Option>& options);
  core::ui::ImportCellField* field(int field) const;
  // The choice's pills, in option order.
  const std::vector<core::ui::PavChoicePill*>& options() const { return m_options; }

 private:
  Edit m_edit;
  Choose m_choose;
  std::map<int, core::ui::ImportCellField*> m_fields;
  std::vector<core::ui::PavChoicePill*> m_options;
};

}  // namespace qv::importing
