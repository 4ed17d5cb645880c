#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

#include "platform/updater/feed/semantic_version.h"

namespace qv::platform::updater {

// One release of the update feed.
struct AppcastItem {
  QString title;
  SemanticVersion version;
  QString versionText;
  // Where the release is downloaded by hand (https only); the updater never
  // fetches or runs it.
  QUrl downloadUrl;
  std::optional<QUrl> releaseNotesUrl;
};

// The feed: an RSS document whose items each carry an <enclosure> with a
// `url` and a `version` attribute (in any namespace):
//   <rss><channel><item><title>Quorvale 1.2.0</title>
//     <link>https://host/releases/1.2.0</link>
//     <enclosure url="https://host/downloads/Quorvale.dmg" version="1.2.0"/>
//   </item></channel></rss>
// Items without a readable version or an https download address are
// skipped. Throws UpdaterError "invalid-feed" for a document that is not
// such a feed (malformed XML, no rss root, nested too deep, too many items).
std::vector<AppcastItem> parseAppcast(const QByteArray& bytes);

// The newest item above `running`, if any.
std::optional<AppcastItem> newestUpdate(const std::vector<AppcastItem>& items, const SemanticVersion& running);

inline constexpr int kMaxAppcastItems = 1000;

}  // namespace qv::platform::updater
