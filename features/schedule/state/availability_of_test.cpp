/*
 * Pins down the order and names of the availability values and the mapping from each answer.
 */
#include "features/schedule/state/availability_of.h"

#include <gtest/gtest.h>

namespace qv::schedule {
namespace {

TEST(AvailabilityTest, DeclaredOrderAndNames) {
  EXPECT_EQ(core::enumInfo<Availability>().names(), (QStringList{"inYes", "maybe", "out", "noReply"}));
  // compareByAvailability sorts by this order, so a moved value would change how lists are sorted.
  EXPECT_LT(Availability::inYes, Availability::maybe);
  EXPECT_LT(Availability::maybe, Availability::out);
  EXPECT_LT(Availability::out, Availability::noReply);
  EXPECT_EQ(core::printEnum(Availability::noReply), QStringLiteral("Availability.noReply"));
  // Names must read back to the same value, so renaming one breaks this lookup.
  EXPECT_EQ(core::enumFromName<Availability>(QStringLiteral("out")), Availability::out);
}

TEST(AvailabilityTest, MapsEachAnswerAndNoAnswer) {
  EXPECT_EQ(availabilityOf(RsvpStatus::going), Availability::inYes);
  EXPECT_EQ(availabilityOf(RsvpStatus::maybe), Availability::maybe);
  EXPECT_EQ(availabilityOf(RsvpStatus::notGoing), Availability::out);
  // No answer is a case of its own, apart from the three statuses.
  EXPECT_EQ(availabilityOf(std::nullopt), Availability::noReply);
}

}  // namespace
}  // namespace qv::schedule
