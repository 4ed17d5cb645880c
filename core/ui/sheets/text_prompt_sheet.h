#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/sheet_actions.h"
#include "platform/async/task.h"

namespace qv::core::ui {

struct TextPromptOptions {
  QString fieldLabel;
  QString title;
  int maxLines = 1;
  QString saveLabel = QStringLiteral("Save");
  QString hint;
  QString initialText;
  std::optional<int> maxLength;
  PavCapitalization capitalization = PavCapitalization::none;
  // Save stays dimmed and does nothing while the trimmed text is empty.
  bool requiresText = false;
};

// The content of a text prompt: title, one field, Save and Cancel. Save
// closes the sheet with the trimmed text (possibly empty), so does the done
// key of a one-line field; Cancel closes it with nothing.
class TextPromptView : public QWidget, public FollowsSheetForm {
  Q_OBJECT

 public:
  TextPromptView(TextPromptOptions options, bool wide, QWidget* parent = nullptr);

  PavTextField* field() const { return m_field; }
  QWidget* saveButton() const { return m_save; }
  QWidget* cancelButton() const { return m_cancel; }
  void save();
  void setWide(bool wide) override;

 private:
  SheetActionButtons makeButtons(bool wide);
  void refreshSave();

  PavTextField* m_field;
  QString m_saveLabel;
  PavButton* m_save = nullptr;
  QWidget* m_cancel = nullptr;
  bool m_requiresText = false;
};

// Asks for a line or a few lines of text; nothing when cancelled or dismissed.
platform::async::Task<std::optional<QString>> showTextPromptSheet(QWidget* context, TextPromptOptions options);

}  // namespace qv::core::ui
