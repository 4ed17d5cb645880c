// The attachment limits, content types and size texts.
#include <gtest/gtest.h>

#include "features/chat/models/attachment_files.h"

namespace qv::chat {
namespace {

// Turns a check into a comparable text: the refusal's sentence, or "" when nothing was thrown.
// Another type of exception is not caught and fails the test.
QString refusal(const std::function<void()>& check) {
  try {
    check();
  } catch (const AttachmentError& error) {
    return error.text();
  }
  return {};
}

TEST(AttachmentFilesTest, LimitsRefuseWithTheTextTheUserReads) {
  EXPECT_EQ(refusal([] { checkPhotoSize(16'000'000); }), "Photos must be under 15MB.");
  // The limit itself is still allowed; only a byte more is refused.
  EXPECT_EQ(refusal([] { checkPhotoSize(kMaxPhotoBytes); }), "");
  EXPECT_EQ(refusal([] { checkVideo(1000, 60.0); }), "") << "exactly a minute";
  EXPECT_EQ(refusal([] { checkVideo(1000, 60.1); }), "Videos must be 60 seconds or shorter.");
  EXPECT_EQ(refusal([] { checkVideo(1000, std::nullopt); }), "") << "no duration known";
  // Ten seconds is within the length limit, so the size alone causes this refusal.
  EXPECT_EQ(refusal([] { checkVideo(kMaxVideoBytes + 1, 10); }), "Videos must be under 250MB.");
  EXPECT_EQ(refusal([] { checkFileSize(std::nullopt); }), "Files must have a valid size.") << "unreadable";
  EXPECT_EQ(refusal([] { checkFileSize(0); }), "") << "an empty file that reads";
  EXPECT_EQ(refusal([] { checkFileSize(kMaxFileBytes + 1); }), "Files must be under 100MB.");
}

TEST(AttachmentFilesTest, TheContentTypeComesFromTheExtensionInLowerCase) {
  EXPECT_EQ(attachmentContentType("Rota.PDF"), "application/pdf");
  // Only the text after the last dot counts, so "final" plays no part.
  EXPECT_EQ(attachmentContentType("photo.final.jpg"), "image/jpeg");
  EXPECT_EQ(attachmentContentType("README"), "application/octet-stream");
  // Nothing follows the dot, so the lookup is skipped and the general type returned.
  EXPECT_EQ(attachmentContentType("notes."), "application/octet-stream");
}

TEST(AttachmentFilesTest, FileSizesReadAsKilobytesBelowAMegabyte) {
  EXPECT_EQ(formatFileSize(std::nullopt), "");
  EXPECT_EQ(formatFileSize(0), "0 KB");
  // Exactly half a kilobyte rounds up.
  EXPECT_EQ(formatFileSize(512), "1 KB");
  EXPECT_EQ(formatFileSize(1'048'575), "1024 KB");
  EXPECT_EQ(formatFileSize(1'048'576), "1.0 MB");
  // 3,500,000 / 1,048,576 is about 3.34, shown with one decimal.
  EXPECT_EQ(formatFileSize(3'500'000), "3.3 MB");
}

}  // namespace
}  // namespace qv::chat
