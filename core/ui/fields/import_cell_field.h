#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/ui/fields/keyboard_type.h"

namespace qv::core::ui {

class FieldLineEdit;

struct ImportCellFieldOptions {
  QString text;                                   // initial value
  QString hint;                                   // placeholder while empty ("add a name")
  std::function<void(const QString&)> onChanged;  // the whole text, after every edit
  bool flagged = false;
  PavKeyboardType keyboardType = PavKeyboardType::text;
};

// The compact inline editor of an import preview cell: a rounded outline in
// the error colour while the value needs attention.
class ImportCellField : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = 240;

  explicit ImportCellField(ImportCellFieldOptions options, QWidget* parent = nullptr);

  QString text() const;
  FieldLineEdit* lineEdit() const { return m_edit; }
  bool isFlagged() const { return m_options.flagged; }
  void setFlagged(bool flagged);
  QColor borderColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void applyTheme();
  // The editor's palette: all a frame of an animated theme change moves.
  void applyColors();

  ImportCellFieldOptions m_options;
  FieldLineEdit* m_edit;
};

}  // namespace qv::core::ui
