#pragma once

#include <QWidget>
#include <optional>

#include "core/ui/sheets/confirm_sheet_button.h"
#include "core/ui/sheets/sheet_actions.h"
#include "platform/async/task.h"

namespace qv::core::ui {

class PavTextField;

struct ConfirmSheetOptions {
  QString title;
  QString body;
  QString confirmLabel;
  QString cancelLabel = QStringLiteral("Cancel");
  PavConfirmTier tier = PavConfirmTier::neutral;
  std::optional<QString> textToType;   // the type-to-confirm tier's required text
  std::optional<QString> typingLabel;  // default "Type to confirm"
  std::optional<QString> eyebrow;      // default by tier
};

// "NEUTRAL", "DESTRUCTIVE", "TYPE TO CONFIRM".
QString defaultConfirmEyebrow(PavConfirmTier tier);

// A yes-or-no question: eyebrow, title, body, the typed confirmation for the
// type-to-confirm tier, then confirm and cancel. It closes its sheet with
// true or false, and confirms at most once.
class ConfirmSheet : public QWidget {
  Q_OBJECT

 public:
  ConfirmSheet(ConfirmSheetOptions options, bool wide, QWidget* parent = nullptr);

  ConfirmSheetButton* confirmButton() const { return m_confirm; }
  QWidget* cancelButton() const { return m_cancel; }
  PavTextField* typingField() const { return m_typing; }  // null unless type-to-confirm
  bool isClosing() const { return m_closing; }

 private:
  bool confirmAllowed() const;
  void confirm();
  SheetActionButtons makeButtons(bool wide);

  ConfirmSheetOptions m_options;
  PavTextField* m_typing = nullptr;
  ConfirmSheetButton* m_confirm = nullptr;
  QWidget* m_cancel = nullptr;
  bool m_closing = false;
};

// True only when the user confirmed; cancel and dismissal give false.
platform::async::Task<bool> showConfirmSheet(QWidget* context, ConfirmSheetOptions options);

}  // namespace qv::core::ui
