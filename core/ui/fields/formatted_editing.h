#pragma once

#include <QObject>
#include <QValidator>

#include "core/ui/fields/input_formatters.h"

class QLineEdit;
class QPlainTextEdit;

namespace qv::core::ui {

// Runs formatters on every change of a line edit: its validator, handed the
// value before the change as well as the proposed one.
class LineEditFormatting : public QValidator {
  Q_OBJECT

 public:
  LineEditFormatting(QLineEdit* edit, InputFormatters formatters);
  State validate(QString& input, int& position) const override;

 private:
  void remember();

  QLineEdit* m_edit;
  InputFormatters m_formatters;
  EditValue m_before;
};

// The same for a multi-line editor: a change the formatters alter is
// replaced by their result.
class PlainTextFormatting : public QObject {
  Q_OBJECT

 public:
  PlainTextFormatting(QPlainTextEdit* edit, InputFormatters formatters);

 private:
  EditValue current() const;
  void onTextChanged();
  void onCursorMoved();

  QPlainTextEdit* m_edit;
  InputFormatters m_formatters;
  EditValue m_before;
  bool m_applying = false;
};

}  // namespace qv::core::ui
