/*
 * Checks that environments get separate folders below the application data location, and that the
 * default folder is that of the build's environment.
 */
#include "platform/device/app_directories.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "config/build_settings.h"

namespace qv::platform::device {
namespace {

TEST(AppDirectoriesTest, OneOwnerOnlyFolderPerEnvironment) {
  // Test mode points the standard paths at test folders, away from the user's real data.
  QStandardPaths::setTestModeEnabled(true);
  const QString local = dataFolderFor("local");
  const QString prod = dataFolderFor("prod");
  EXPECT_NE(local, prod);
  EXPECT_TRUE(QDir(local).exists());
  EXPECT_EQ(QFile::permissions(local) & 0x0077, 0);
  EXPECT_TRUE(local.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
  EXPECT_EQ(dataFolder(), dataFolderFor(qv::build::kEnvironment));
  QStandardPaths::setTestModeEnabled(false);
}

}  // namespace
}  // namespace qv::platform::device
