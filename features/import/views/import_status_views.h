#pragma once

#include <QString>

#include "core/ui/layout/theme_aware.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/models/import_row_status.h"

namespace qv::importing {

// "READY", "FIX", "WILL ADD", "SKIPPED".
QString importStatusLabel(ImportRowStatus status);
// The status colour: accent, error, a colour of the scheme, muted.
core::ui::ThemeColor importStatusColor(ImportRowStatus status);

// The status icon at 18 pixels in the status colour.
class ImportStatusIcon : public core::ui::ThemeAware<QWidget> {
 public:
  explicit ImportStatusIcon(ImportRowStatus status, QWidget* parent = nullptr);
  void setStatus(ImportRowStatus status);
  ImportRowStatus status() const { return m_status; }
  QSize sizeHint() const override { return {18, 18}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ImportRowStatus m_status;
};

// The status label in capitals at 11 in the eyebrow style.
class ImportStatusLabel : public core::ui::ThemedText {
 public:
  explicit ImportStatusLabel(ImportRowStatus status, QWidget* parent = nullptr);
  void setStatus(ImportRowStatus status);
  ImportRowStatus status() const { return m_status; }

 private:
  ImportRowStatus m_status;
};

}  // namespace qv::importing
