/*
 * Checks the status labels and the qualified printed name. The labels are compared as one list, so
 * moving an enumerator fails the test too.
 */
#include "features/dues/models/dues_status.h"

#include <gtest/gtest.h>

namespace qv::dues {
namespace {

TEST(DuesStatusTest, LabelsAndOrder) {
  QStringList labels;
  for (DuesStatus status : core::enumValues<DuesStatus>()) labels << duesStatusLabel(status);
  EXPECT_EQ(labels, (QStringList{"PAID", "DUE", "LATE", "NOT SENT"}));
  EXPECT_EQ(core::printEnum(DuesStatus::notSent), QStringLiteral("DuesStatus.notSent"));
}

}  // namespace
}  // namespace qv::dues
