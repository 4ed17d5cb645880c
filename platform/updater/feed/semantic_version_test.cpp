/*
 * Checks which texts read as versions and how the results are ordered, each from a table. The
 * ordering test compares neighbours in both directions, so two versions that compare as equal
 * would fail it as surely as two in the wrong order.
 */
#include "platform/updater/feed/semantic_version.h"

#include <gtest/gtest.h>

namespace qv::platform::updater {
namespace {

TEST(SemanticVersionTest, OnlyThreePartVersionsRead) {
  for (const char* good : {"1.0.0", "10.20.30", "1.5.0-beta", "1.0.0-alpha.1", "1.0.0+20", "1.0.0-rc.1+build.5"})
    EXPECT_TRUE(SemanticVersion::parse(QString::fromLatin1(good))) << good;
  // "01.0.0" and "1.0.0-01" fail on their leading zeros. The last text has the right shape, but
  // its major number does not fit 64 bits.
  for (const char* bad : {"1.5", "1", "", "v1.0.0", "1.0.0-", "1.0.0+", "01.0.0", "1.0.0-01", "1.0.0 ", "a.b.c",
                          "1.0.0-be ta", "99999999999999999999999.0.0"})
    EXPECT_FALSE(SemanticVersion::parse(QString::fromLatin1(bad))) << bad;
}

TEST(SemanticVersionTest, PrecedenceFollowsTheStandardWithBuildPartsLast) {
  // Each is below the next.
  const char* ordered[] = {"1.0.0-alpha",  "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
                           "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",       "1.0.0",
                           "1.0.0+1",      "1.0.0+2",       "1.0.0+10",         "1.0.0+a",
                           "1.0.1",        "1.2.0",         "1.10.0",           "2.0.0"};
  // Stops one short of the end, as each step reads the next entry too. Pairs such as beta.2 and
  // beta.11, or 1.2.0 and 1.10.0, would fail if numbers were compared as text.
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    const auto lower = *SemanticVersion::parse(QString::fromLatin1(ordered[i]));
    const auto higher = *SemanticVersion::parse(QString::fromLatin1(ordered[i + 1]));
    EXPECT_TRUE(lower < higher) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_FALSE(higher < lower) << ordered[i + 1] << " !< " << ordered[i];
  }
  const auto a = *SemanticVersion::parse(QStringLiteral("1.4.0"));
  EXPECT_EQ(compareVersions(a, a), std::strong_ordering::equal);
}

}  // namespace
}  // namespace qv::platform::updater
