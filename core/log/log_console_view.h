#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace qv::core {

class LogConsole;

// Shows the console's entries, newest last, coloured by level, following new
// entries as they arrive.
class LogConsoleView : public QWidget {
  Q_OBJECT

 public:
  explicit LogConsoleView(LogConsole& console, QWidget* parent = nullptr);

  QString text() const;

 protected:
  bool event(QEvent* event) override;

 private:
  void rebuild();
  void appendEntry(int index);

  LogConsole& m_console;
  QPlainTextEdit* m_text;
};

}  // namespace qv::core
