// Entry of every Qt test program: a widget application on the offscreen
// platform, so view tests run without a display and async tests have an
// event loop to run on, with data folders kept apart from the user's.
#include <gmock/gmock.h>
#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Data folders resolve under a test location, never the user's own.
  QStandardPaths::setTestModeEnabled(true);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
