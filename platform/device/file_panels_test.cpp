#include "platform/device/file_panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>

namespace qv::platform::device {
namespace {

using async::waitFor;
using namespace std::chrono_literals;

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
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QTemporaryDir dir;
  const QString chosen = dir.filePath("players.csv");
  ASSERT_TRUE(QFile(chosen).open(QIODevice::WriteOnly));
  DialogFilePanels panels;

  auto open = panels.openFile("Import players", {{"Spreadsheets", {"csv"}}});
  QFileDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Import players");
  QTimer::singleShot(0, dialog, [dialog, chosen] {
    dialog->selectFile(chosen);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(waitFor(async::withTimeout(std::move(open), 5s)), chosen);

  auto save = panels.saveFile("Export", "standings.csv", {{"CSV", {"csv"}}});
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
  EXPECT_EQ(waitFor(async::withTimeout(std::move(save), 5s)), std::nullopt);
}

}  // namespace
}  // namespace qv::platform::device
