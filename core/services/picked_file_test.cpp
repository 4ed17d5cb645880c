/*
 * Writes a small file into a temporary folder, reads it back by path and by file address, then
 * asks for a file that does not exist.
 */
#include "core/services/picked_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>

#include "platform/device/device_error.h"

namespace qv::core {
namespace {

TEST(PickedFileTest, ReadsPathsAndFileAddressesAndReportsFailures) {
  QTemporaryDir dir;
  // The space in the name checks that the address form still leads back to the same path.
  const QString path = dir.filePath(QStringLiteral("players list.csv"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("name,number\nAnn,7\n");
  file.close();
  EXPECT_EQ(readPickedFileBytes(path), QByteArray("name,number\nAnn,7\n"));
  EXPECT_EQ(readPickedFileBytes(QUrl::fromLocalFile(path).toString()), QByteArray("name,number\nAnn,7\n"));
  try {
    readPickedFileBytes(dir.filePath(QStringLiteral("missing.csv")));
    // Reached only if the call returned normally; without it a missing exception would let the
    // test pass.
    ADD_FAILURE() << "a missing file read without error";
  } catch (const platform::device::DeviceError& e) {
    EXPECT_EQ(e.code(), QStringLiteral("read-failed"));
  }
}

}  // namespace
}  // namespace qv::core
