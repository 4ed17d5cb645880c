/*
 * Checks the arithmetic and the refusals of buildNumberForVersion, then that readPackageInfo
 * agrees with the build settings and with that function.
 */
#include "platform/device/package_info.h"

#include <gtest/gtest.h>

#include "config/build_settings.h"
#include "platform/device/device_error.h"

namespace qv::platform::device {
namespace {

TEST(PackageInfoTest, BuildNumbersRiseWithVersions) {
  EXPECT_EQ(buildNumberForVersion("1.0.0"), "10000");
  EXPECT_EQ(buildNumberForVersion("1.2.3"), "10203");
  // 2 * 10000 + 10 * 100 + 99 = 21099.
  EXPECT_EQ(buildNumberForVersion("2.10.99"), "21099");
  // 1.100.0 has to be refused because it would give 10000 + 100 * 100 = 20000, the same number as
  // 2.0.0.
  for (const char* bad : {"1.5", "1.0.0-beta", "1.100.0", "x.y.z", ""}) {
    EXPECT_THROW(buildNumberForVersion(bad), DeviceError) << bad;
  }
}

TEST(PackageInfoTest, DescribesThisBuild) {
  const PackageInfo info = readPackageInfo();
  EXPECT_EQ(info.appName, "Quorvale");
  EXPECT_EQ(info.version, qv::build::kVersion);
  EXPECT_EQ(info.packageName, qv::build::kBundleId);
  EXPECT_EQ(info.buildNumber, buildNumberForVersion(info.version));
  EXPECT_TRUE(info.updateTime.has_value());
}

}  // namespace
}  // namespace qv::platform::device
