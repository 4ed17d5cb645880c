#include "core/ui/avatars/gallery_image.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>

#include "platform/device/file_panels.h"

namespace qv::core::ui {
namespace {

using namespace std::chrono_literals;

QFileDialog* openDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

QString canonical(const QString& folder) { return QFileInfo(folder).canonicalFilePath(); }

// A photo is looked for where the last panel of the app left off (a roster
// just saved, a file just imported), not where the photo panel last was.
TEST(GalleryImageTest, ThePhotoPanelStartsWhereTheAppsLastPanelLeftOff) {
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QTemporaryDir elsewhere;
  const QString chosen = elsewhere.filePath("roster.csv");
  auto save = platform::device::desktopFilePanels().saveFile("Save roster", "roster.csv", {{"CSV", {"csv"}}});
  QFileDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  QTimer::singleShot(0, dialog, [dialog, chosen] {
    dialog->selectFile(chosen);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(platform::async::waitFor(platform::async::withTimeout(std::move(save), 5s)), chosen);

  auto pick = pickGalleryImage();
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(canonical(dialog->directory().absolutePath()), canonical(elsewhere.path()));
  QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
  EXPECT_FALSE(platform::async::waitFor(platform::async::withTimeout(std::move(pick), 5s)).has_value());
}

}  // namespace
}  // namespace qv::core::ui
