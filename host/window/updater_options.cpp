/*
 * Chooses where the updater gets its feed. Any environment but "local" gets the site's appcast
 * address and no fetch function of its own. "local" gets a feed built here in memory, with a fetch
 * function that answers it whatever address is asked.
 */
#include "host/window/updater_options.h"

#include <QXmlStreamWriter>

namespace qv::host {

namespace {

// A coroutine of its own, so the feed is its by-value parameter rather than
// a capture of the caller's lambda.
platform::async::Task<QByteArray> answered(QByteArray feed) { co_return feed; }

}  // namespace

QByteArray localStandInAppcast(const QString& runningVersion, const QString& siteHost) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("rss"));
  xml.writeStartElement(QStringLiteral("channel"));
  xml.writeStartElement(QStringLiteral("item"));
  xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Quorvale ") + runningVersion);
  xml.writeEmptyElement(QStringLiteral("enclosure"));
  xml.writeAttribute(QStringLiteral("url"), QStringLiteral("https://%1/download").arg(siteHost));
  // The item carries the running version itself, so a check finds nothing newer.
  xml.writeAttribute(QStringLiteral("version"), runningVersion);
  // Closes the item, channel and rss elements still open.
  xml.writeEndDocument();
  return bytes;
}

platform::updater::UpdaterOptions updaterOptionsFor(const QString& environment, const QString& runningVersion,
                                                    const QString& siteHost) {
  platform::updater::UpdaterOptions options;
  options.runningVersion = runningVersion;
  if (environment != QLatin1String("local")) {
    options.configuredFeed = QUrl(QStringLiteral("https://%1/appcast.xml").arg(siteHost));
    return options;
  }
  options.configuredFeed = QUrl(QStringLiteral("local-stand-in:appcast.xml"));
  const QByteArray feed = localStandInAppcast(runningVersion, siteHost);
  // The lambda owns a copy of the feed, so it can answer repeated checks after this function has
  // returned.
  options.fetchFeed = [feed](QUrl) { return answered(feed); };
  return options;
}

}  // namespace qv::host
