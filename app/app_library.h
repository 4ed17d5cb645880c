#pragma once

class QMainWindow;

namespace qv::app {

// Entry of the App library, called by the host once its main window exists.
void start(QMainWindow& window);

}  // namespace qv::app
