/*
 * Checks the feed reader with small hand-written documents. feed() wraps items in a valid rss
 * shell, so a case differs only in its items, and codeOf() reduces a parse to its error code or
 * "ok". One test follows readable items through to newestUpdate, the other goes through documents
 * refused as a whole.
 */
#include "platform/updater/feed/appcast.h"

#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"
#include "platform/updater/feed/updater_error.h"

namespace qv::platform::updater {
namespace {

// Declares the "up" prefix, without which an item using up:version would be malformed XML.
QByteArray feed(const QByteArray& items) {
  return "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:up=\"urn:example:updates\"><channel><title>Q</title>" +
         items + "</channel></rss>";
}

QString codeOf(const QByteArray& bytes) {
  try {
    parseAppcast(bytes);
  } catch (const UpdaterError& error) {
    return error.code();
  }
  return QStringLiteral("ok");
}

TEST(AppcastTest, ItemsReadWithTheirVersionAndHttpsDownloadOthersAreSkipped) {
  // Of five items the first and last survive. The others fail on plain http, a missing version and
  // a two-part version; the last takes its version from a child element, as its enclosure has
  // none.
  const auto items = parseAppcast(
      feed("<item><title>Quorvale 1.2.0</title><link>https://quorvale.app/releases/1.2.0</link>"
           "<enclosure url=\"https://quorvale.app/downloads/Quorvale.dmg\" up:version=\"1.2.0\"/></item>"
           "<item><title>plain http</title><enclosure url=\"http://quorvale.app/x.dmg\" version=\"9.0.0\"/></item>"
           "<item><title>no version</title><enclosure url=\"https://quorvale.app/x.dmg\"/></item>"
           "<item><title>two part</title><enclosure url=\"https://quorvale.app/x.dmg\" version=\"1.3\"/></item>"
           "<item><title>element</title><version>1.1.0</version><enclosure url=\"https://h/y.dmg\"/></item>"));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].title, "Quorvale 1.2.0");
  EXPECT_EQ(items[0].versionText, "1.2.0");
  EXPECT_EQ(items[0].downloadUrl, QUrl("https://quorvale.app/downloads/Quorvale.dmg"));
  EXPECT_EQ(items[0].releaseNotesUrl, QUrl("https://quorvale.app/releases/1.2.0"));
  EXPECT_EQ(items[1].versionText, "1.1.0");
  EXPECT_FALSE(items[1].releaseNotesUrl);

  const auto running = *SemanticVersion::parse(QStringLiteral("1.1.0"));
  // The 1.1.0 item equals the running version and does not count, which leaves 1.2.0.
  EXPECT_EQ(newestUpdate(items, running)->versionText, "1.2.0");
  EXPECT_FALSE(newestUpdate(items, *SemanticVersion::parse(QStringLiteral("1.2.0"))));
}

TEST(AppcastTest, WhatIsNotAFeedIsRefused) {
  // A feed without items is still a feed and gives an empty list.
  EXPECT_EQ(codeOf(feed("")), "ok");
  EXPECT_EQ(codeOf(""), "invalid-feed");
  EXPECT_EQ(codeOf("<html><body/></html>"), "invalid-feed");
  EXPECT_EQ(codeOf("<rss><channel><item>"), "invalid-feed");
  EXPECT_EQ(codeOf("<!DOCTYPE rss [<!ENTITY a \"aaaa\">]><rss>&a;</rss>"), "invalid-feed");
  QByteArray deep = "<rss>";
  // The root is at depth 1, so the 32nd <a> reaches depth 33 and passes the limit of 32 before the
  // missing end tags matter.
  for (int i = 0; i < 40; ++i) deep += "<a>";
  EXPECT_EQ(codeOf(deep), "invalid-feed");
  QByteArray many;
  // The loop runs to the cap inclusive, giving 1001 items. None has a version, so this also shows
  // that skipped items count.
  for (int i = 0; i <= kMaxAppcastItems; ++i) many += "<item/>";
  EXPECT_EQ(codeOf(feed(many)), "invalid-feed");
}

}  // namespace
}  // namespace qv::platform::updater
