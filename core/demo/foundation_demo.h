#pragma once

#include <QWidget>

namespace qv::core {

class SnackbarMessenger;

// A small window for looking at the foundation's visible parts: the in-app
// log console with a few entries and the window's snackbar, in the app theme.
class FoundationDemo : public QWidget {
  Q_OBJECT

 public:
  explicit FoundationDemo(QWidget* parent = nullptr);
  SnackbarMessenger& messenger() const { return *m_messenger; }

 private:
  SnackbarMessenger* m_messenger;
};

}  // namespace qv::core
