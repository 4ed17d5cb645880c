/*
 * Reads an update feed in one forward pass over its XML and picks the newest release above the
 * running one. parseAppcast gathers the texts of the open item in ItemFields, and at the item's
 * end tag itemOf turns them into an AppcastItem or drops them. Faults of the whole document go
 * through invalid(), which throws, while an item without a usable version or download costs only
 * itself. newestUpdate scans the result and needs no order in it.
 */
#include "platform/updater/feed/appcast.h"

#include <QXmlStreamReader>

#include "platform/updater/feed/updater_error.h"

namespace qv::platform::updater {
namespace {

constexpr int kMaxDepth = 32;

[[noreturn]] void invalid(const QString& why) {
  throw UpdaterError(QStringLiteral("invalid-feed"), QStringLiteral("The update feed does not read: ") + why);
}

std::optional<QUrl> httpsUrl(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) return std::nullopt;
  return url;
}

// name() leaves out the namespace prefix, so "version" and "up:version" both match; the first
// match wins, and a missing attribute gives an empty string.
QString attribute(const QXmlStreamAttributes& attributes, QLatin1String localName) {
  for (const QXmlStreamAttribute& each : attributes) {
    if (each.name() == localName) return each.value().toString();
  }
  return {};
}

struct ItemFields {
  QString title;
  QString version;
  QString url;
  QString link;
};

std::optional<AppcastItem> itemOf(const ItemFields& fields) {
  const auto version = SemanticVersion::parse(fields.version.trimmed());
  const auto download = httpsUrl(fields.url);
  if (!version || !download) return std::nullopt;
  AppcastItem item;
  item.title = fields.title.trimmed();
  item.version = *version;
  item.versionText = fields.version.trimmed();
  item.downloadUrl = *download;
  item.releaseNotesUrl = httpsUrl(fields.link);
  return item;
}

}  // namespace

std::vector<AppcastItem> parseAppcast(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  std::vector<AppcastItem> items;
  int depth = 0;
  int itemCount = 0;
  bool sawRoot = false;
  std::optional<ItemFields> item;
  QString openChild;  // the item's child element being read, by local name
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // Refused before any element is read, so entities a document declares are never expanded.
    if (token == QXmlStreamReader::DTD) invalid(QStringLiteral("document type declarations are not accepted"));
    if (token == QXmlStreamReader::StartElement) {
      if (++depth > kMaxDepth) invalid(QStringLiteral("nested too deep"));
      const QStringView name = xml.name();
      if (depth == 1) {
        if (name != QLatin1String("rss")) invalid(QStringLiteral("the root is not <rss>"));
        sawRoot = true;
      } else if (name == QLatin1String("item") && !item) {
        // Counts items as they open, readable or not, so the cap also bounds those that are
        // skipped later.
        if (++itemCount > kMaxAppcastItems) invalid(QStringLiteral("too many items"));
        item.emplace();
      } else if (item && name == QLatin1String("enclosure")) {
        item->url = attribute(xml.attributes(), QLatin1String("url"));
        const QString version = attribute(xml.attributes(), QLatin1String("version"));
        // An enclosure without a version keeps the one read from an earlier version element.
        if (!version.isEmpty()) item->version = version;
      } else if (item && openChild.isEmpty()) {
        // Stays set until the matching end tag, so text inside nested markup joins the child:
        // <title>A<b>B</b></title> reads as "AB".
        openChild = name.toString();
      }
    } else if (token == QXmlStreamReader::Characters && item) {
      // The reader may deliver one text in several pieces, so each is appended.
      if (openChild == QLatin1String("title")) item->title += xml.text();
      if (openChild == QLatin1String("link")) item->link += xml.text();
      if (openChild == QLatin1String("version") && item->version.size() < 256) item->version += xml.text();
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
      const QStringView name = xml.name();
      if (item && name == QLatin1String("item")) {
        if (auto read = itemOf(*item)) items.push_back(std::move(*read));
        item.reset();
        openChild.clear();
      } else if (item && name == openChild) {
        openChild.clear();
      }
    }
  }
  // Malformed or cut-off XML also ends the loop, so the error has to be asked for before the items
  // are returned.
  if (xml.hasError()) invalid(xml.errorString());
  if (!sawRoot) invalid(QStringLiteral("the document is empty"));
  return items;
}

std::optional<AppcastItem> newestUpdate(const std::vector<AppcastItem>& items, const SemanticVersion& running) {
  const AppcastItem* newest = nullptr;
  for (const AppcastItem& each : items) {
    // Both comparisons are strict: the running version itself is no update, and of two equal
    // versions the earlier item stays.
    if (running < each.version && (!newest || newest->version < each.version)) newest = &each;
  }
  if (!newest) return std::nullopt;
  return *newest;
}

}  // namespace qv::platform::updater
