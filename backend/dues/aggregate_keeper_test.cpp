// The aggregate keeper's own life: what it holds, and following again after
// its feed fails.
#include "backend/dues/aggregate_keeper.h"

#include "backend/core/follow_again.h"
#include "backend/dues/dues_server_fixture.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/engine.h"

namespace qv::backend::dues {
namespace {

namespace docdb = platform::docdb;

class AggregateKeeperTest : public testing::DuesServerTest {
 protected:
  AggregateKeeperTest() { harness.signIn("ada"); }

  void removePayment(const QString& requestId, const QString& uid) {
    harness.await(harness.trusted().doc(requestPath(requestId) + "/payments/" + uid).deleteDocument());
  }
};

TEST_F(AggregateKeeperTest, HoldsNothingOnceTheChangesAreWritten) {
  // A keeper of the test's own beside the backend's, so what it holds can be read.
  AggregateKeeper keeper(harness.trusted(), harness.clock());
  harness.settle();
  const size_t listening = harness.trusted().engine().listenerCount();
  std::vector<QString> raised;
  for (int i = 0; i < 30; ++i) raised.push_back(raise({{"title", QStringLiteral("Fee %1").arg(i)}}));
  for (const QString& id : raised) removePayment(id, dee);
  harness.settle();
  EXPECT_EQ(keeper.waiting(), 0U);
  EXPECT_EQ(harness.trusted().engine().listenerCount(), listening) << "two feeds, however many requests";
  for (const QString& id : {raised.front(), raised.back()}) {
    expectAggregatesCurrent(id);
    EXPECT_EQ(request(id).totalCount, 2);
  }
}

TEST_F(AggregateKeeperTest, AFailedFeedIsFollowedAgainAndCatchesUpOnWhatItMissed) {
  const QString id = raise();
  harness.settle();
  // The delete's commit fails the payments feed: the change is missed until the keeper follows again.
  harness.trusted().faults().failNext(QStringLiteral("payments"), 1, docdb::ErrorCode::Unavailable);
  removePayment(id, dee);
  EXPECT_EQ(request(id).totalCount, 3);
  harness.advance(FollowAgain::kFirstPause);
  expectAggregatesCurrent(id);
  EXPECT_EQ(request(id).totalCount, 2);

  removePayment(id, eve);
  expectAggregatesCurrent(id);
  EXPECT_EQ(request(id).totalCount, 1) << "followed again";
}

TEST_F(AggregateKeeperTest, RepeatedFailuresWaitLongerEachTime) {
  const QString id = raise();
  harness.settle();
  // The first at the delete's delivery, the second when the keeper sets the feed up again.
  harness.trusted().faults().failNext(QStringLiteral("payments"), 2, docdb::ErrorCode::Unavailable);
  removePayment(id, dee);
  harness.advance(FollowAgain::kFirstPause);
  EXPECT_EQ(request(id).totalCount, 2) << "caught up";
  removePayment(id, eve);
  harness.advance(2 * FollowAgain::kFirstPause - std::chrono::milliseconds(1));
  EXPECT_EQ(request(id).totalCount, 2) << "the second pause is twice the first";
  harness.advance(std::chrono::milliseconds(1));
  expectAggregatesCurrent(id);
  EXPECT_EQ(request(id).totalCount, 1);
}

}  // namespace
}  // namespace qv::backend::dues
