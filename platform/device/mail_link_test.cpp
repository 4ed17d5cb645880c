/*
 * Compares the links from mailtoAddress with their exact text: the order of the parts, the
 * encoding and the leaving out of empty parts. The last test also checks that mailtoUrl hands back
 * the same encoded form.
 */
#include "platform/device/mail_link.h"

#include <gtest/gtest.h>

namespace qv::platform::device {
namespace {

TEST(MailLinkTest, SubjectAndBodyArePercentEncodedInOrder) {
  EXPECT_EQ(mailtoAddress("support@quorvale.app", "Quorvale bug report", "What happened?\n\n\n---\nPlatform: macOS"),
            "mailto:support@quorvale.app?subject=Quorvale%20bug%20report"
            "&body=What%20happened%3F%0A%0A%0A---%0APlatform%3A%20macOS");
}

TEST(MailLinkTest, CharactersWithAMeaningInAnAddressAreEncoded) {
  // An unencoded & or = would split the query and a # would end it. The é shows that encoding
  // works on UTF-8 bytes: one character becomes %C3%A9.
  const struct {
    QString text;
    QString encoded;
  } cases[] = {
      {"a&b=c", "a%26b%3Dc"},
      {"1+1 #2 50%", "1%2B1%20%232%2050%25"},
      {QString::fromUtf8("caf\xc3\xa9"), "caf%C3%A9"},
      {"line\r\nbreak", "line%0D%0Abreak"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mailtoAddress("s@q.app", c.text), "mailto:s@q.app?subject=" + c.encoded) << c.text.toStdString();
  }
}

TEST(MailLinkTest, EmptyPartsAreLeftOutAndTheUrlKeepsTheEncoding) {
  EXPECT_EQ(mailtoAddress("support@quorvale.app"), "mailto:support@quorvale.app");
  EXPECT_EQ(mailtoAddress("s@q.app", "Quorvale feedback", ""), "mailto:s@q.app?subject=Quorvale%20feedback");
  // With no subject the body comes first and directly follows the question mark, with no stray
  // ampersand.
  EXPECT_EQ(mailtoAddress("s@q.app", "", "hi"), "mailto:s@q.app?body=hi");
  const QUrl url = mailtoUrl("s@q.app", "a b", "x\ny");
  ASSERT_TRUE(url.isValid());
  // toEncoded() shows whether parsing kept %20 and %0A as they were.
  EXPECT_EQ(url.toEncoded(), "mailto:s@q.app?subject=a%20b&body=x%0Ay");
}

}  // namespace
}  // namespace qv::platform::device
