#pragma once

#include <QWidget>
#include <functional>

#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {

struct SheetActionButtons {
  QWidget* cancel = nullptr;
  QWidget* confirm = nullptr;
};

// A sheet's closing pair: side by side at the end of a wide dialog, cancel
// first; stacked across a narrow sheet, confirm first. The buttons are made
// for the form they stand in (their height and reach differ) and made again
// when the sheet changes form.
class SheetActions : public QWidget, public FollowsSheetForm {
  Q_OBJECT

 public:
  using MakeButtons = std::function<SheetActionButtons(bool wide)>;
  SheetActions(MakeButtons make, bool wide, int stackGap = 4, QWidget* parent = nullptr);

  void setWide(bool wide) override;

 private:
  void place();

  MakeButtons m_make;
  bool m_wide;
  int m_stackGap;
  SheetActionButtons m_buttons;
};

}  // namespace qv::core::ui
