#pragma once

class QMainWindow;
class QString;
class QWidget;

namespace qv::app {

// Entry of the App library, called by the host once its main window exists
// and before it shows it. False when a start-up step failed: the reason has
// been shown in a small error window, and the host exits with an error.
bool start(QMainWindow& window);

// A named view on its own, for screenshots and visual checks; nullptr with a
// message in *error for an unknown name.
QWidget* createView(const QString& name, QString* error);

}  // namespace qv::app
