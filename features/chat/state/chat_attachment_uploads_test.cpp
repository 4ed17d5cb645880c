// The device's upload registry: progress, failure, retry.
#include <gtest/gtest.h>

#include "features/chat/state/chat_attachment_uploads.h"
#include "platform/state/container.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::chat {
namespace {

platform::async::Task<> succeed() { co_return; }
// The unreachable co_return makes this a coroutine, so the exception is carried by the task and
// comes out where it is awaited, as a broken connection's would.
platform::async::Task<> fail() {
  throw std::runtime_error("network gone");
  co_return;
}

TEST(ChatAttachmentUploadsTest, AFailedUploadKeepsItsRetryAndASuccessfulRetryRemovesIt) {
  platform::testing::FeatureHarness harness;
  const auto uploads = platform::testing::keepListened(harness.container(), chatAttachmentUploadsProvider);
  const auto registry = harness.container().read(chatAttachmentUploadsProvider.notifier());

  harness.await(registry->runUpload("ok", &succeed));
  EXPECT_TRUE(uploads.read().isEmpty()) << "landed";

  bool networkBack = false;
  // The flag is captured by reference: the same stored action fails now and succeeds once the test
  // flips it, without being registered again.
  harness.await(registry->runUpload("a1", [&networkBack] { return networkBack ? succeed() : fail(); }));
  ASSERT_TRUE(uploads.read().contains("a1"));
  EXPECT_TRUE(uploads.read()["a1"].failed);
  EXPECT_TRUE(uploads.read()["a1"].retry);

  registry->progress("a1", 40, 100);
  EXPECT_DOUBLE_EQ(uploads.read()["a1"].progress, 0.4);
  // A total of 0 would mean dividing by zero, so the report is dropped and 0.4 stays.
  registry->progress("a1", 60, 0);
  EXPECT_DOUBLE_EQ(uploads.read()["a1"].progress, 0.4) << "no total";
  // The entry survives a failed retry and can be tried again.
  harness.await(registry->retry("a1"));
  EXPECT_TRUE(uploads.read()["a1"].failed) << "still down";
  EXPECT_DOUBLE_EQ(uploads.read()["a1"].progress, 0) << "a retry starts from 0";

  networkBack = true;
  harness.await(registry->retry("a1"));
  EXPECT_FALSE(uploads.read().contains("a1"));
  // An unknown id is ignored; no entry is created for it.
  harness.await(registry->retry("gone"));
  EXPECT_TRUE(uploads.read().isEmpty()) << "nothing to retry";
}

}  // namespace
}  // namespace qv::chat
