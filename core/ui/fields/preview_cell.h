#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/theme/text_style.h"
#include "core/ui/fields/keyboard_type.h"

namespace qv::core::ui {

class ImportCellField;

struct PreviewCellOptions {
  QString hint;  // of the editor ("add a name")
  std::function<void(const QString&)> onChanged;
  std::optional<TextStyle> style;  // of the shown value; default body-medium
  QString placeholder;             // shown for a blank value ("-")
  PavKeyboardType keyboardType = PavKeyboardType::text;
};

// One value of an import preview: shown as text until it is first flagged,
// then an inline editor for as long as the cell lives, so a value being
// fixed keeps its editor after the fix clears the flag.
class PreviewCell : public QWidget {
  Q_OBJECT

 public:
  PreviewCell(const QString& value, bool needsAttention, PreviewCellOptions options = {}, QWidget* parent = nullptr);

  // The screen's new value and flag for the cell.
  void setState(const QString& value, bool needsAttention);

  bool showsEditor() const { return m_editor != nullptr; }
  ImportCellField* editor() const { return m_editor; }
  // The text shown while not editing.
  QString shownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TextStyle displayStyle() const;

  QString m_value;
  PreviewCellOptions m_options;
  ImportCellField* m_editor = nullptr;
};

}  // namespace qv::core::ui
