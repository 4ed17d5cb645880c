#pragma once

#include <QWidget>

#include "features/import/state/import_file_choice.h"

namespace qv::core::ui {
class PavProgressBar;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::importing {

// A picked file being read: the step it is at, a bar of how far the whole
// reading has come, and the button that stops it.
class ImportReadingView : public QWidget {
 public:
  explicit ImportReadingView(const ImportReading& reading, QWidget* parent = nullptr);

  // The same reading, further on.
  void follow(const ImportReading& reading);

  static constexpr int kCardWidth = 420;

 private:
  core::ui::ThemedText* m_step;
  core::ui::PavProgressBar* m_bar;
  std::function<void()> m_cancel;
};

}  // namespace qv::importing
