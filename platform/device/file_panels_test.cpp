/*
 * Checks the filter text and drives real Qt file dialogs to see which path a panel gives back. A
 * dialog test starts a panel, which shows its dialog at once, finds it among the top-level windows
 * and queues an action on it. Only then does it wait for the task, so the action runs inside the
 * event loop and ends the wait.
 */
#include "platform/device/file_panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>

namespace qv::platform::device {
namespace {

using async::waitFor;
using namespace std::chrono_literals;

// Looks for a visible one, since a closed dialog can live on until its deferred deletion runs.
QFileDialog* openDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

TEST(FilePanelsTest, FiltersBecomeThePanelsTypeMenu) {
  EXPECT_EQ(nameFilterText({{"Spreadsheets", {"csv", "xlsx", "xlsm"}}, {"Text", {"txt"}}}),
            "Spreadsheets (*.csv *.xlsx *.xlsm);;Text (*.txt)");
}

// The panel is answered from inside the event loop, as a person answers it:
// the panel deletes itself on closing, and its answer must survive that.
TEST(DialogFilePanelsTest, AnAcceptedPanelGivesTheChosenFileAndACancelNothing) {
  // Qt's own dialog is a widget the test can find and steer; a native panel is drawn by the
  // platform.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QTemporaryDir dir;
  const QString chosen = dir.filePath("players.csv");
  // An open panel accepts only a file that exists, so it is made first.
  ASSERT_TRUE(QFile(chosen).open(QIODevice::WriteOnly));
  DialogFilePanels panels;

  auto open = panels.openFile("Import players", {{"Spreadsheets", {"csv"}}});
  QFileDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Import players");
  // The dialog is the timer's context: were it deleted first, the action would be dropped.
  QTimer::singleShot(0, dialog, [dialog, chosen] {
    dialog->selectFile(chosen);
    // QFileDialog's accept is protected, so it is called by name.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  // The time limit turns a panel that never answers into a failure instead of a hang.
  EXPECT_EQ(waitFor(async::withTimeout(std::move(open), 5s)), chosen);

  auto save = panels.saveFile("Export", "standings.csv", {{"CSV", {"csv"}}});
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Closing a dialog rejects it, which must come back as no file.
  QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
  EXPECT_EQ(waitFor(async::withTimeout(std::move(save), 5s)), std::nullopt);
}

// A panel started where the app runs would put a saved template into the
// source tree: the first starts in the documents folder, the next where the
// last file was chosen.
TEST(DialogFilePanelsTest, ThePanelStartsInTheDocumentsFolderThenWhereTheLastFileWasChosen) {
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  // Moves the home folder, and the documents folder looked up from it, to a temporary place; the
  // old value is put back at the end.
  qputenv("HOME", home.path().toUtf8());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_TRUE(QDir().mkpath(documents));
  DialogFilePanels panels;

  auto save = panels.saveFile("Save template", "players.csv", {{"CSV", {"csv"}}});
  QFileDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Canonical paths are compared because a temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(),
            QFileInfo(documents).canonicalFilePath());
  QTemporaryDir elsewhere;
  const QString chosen = elsewhere.filePath("players.csv");
  QTimer::singleShot(0, dialog, [dialog, chosen] {
    dialog->selectFile(chosen);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(waitFor(async::withTimeout(std::move(save), 5s)), chosen);

  // The last choice came from a save panel, so this also shows that both kinds share the
  // remembered folder.
  auto open = panels.openFile("Import players", {{"Spreadsheets", {"csv"}}});
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(),
            QFileInfo(elsewhere.path()).canonicalFilePath());
  QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
  EXPECT_EQ(waitFor(async::withTimeout(std::move(open), 5s)), std::nullopt);
  qputenv("HOME", oldHome);
}

}  // namespace
}  // namespace qv::platform::device
