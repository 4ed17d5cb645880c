#include "platform/device/file_panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

namespace qv::platform::device {
namespace {

using async::waitFor;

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
  dialog->selectFile(chosen);
  QMetaObject::invokeMethod(dialog, "accept");
  EXPECT_EQ(waitFor(std::move(open)), chosen);

  auto save = panels.saveFile("Export", "standings.csv", {{"CSV", {"csv"}}});
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  EXPECT_EQ(waitFor(std::move(save)), std::nullopt);
}

}  // namespace
}  // namespace qv::platform::device
