/*
 * Fetches the feed in a coroutine under a size cap and a time limit, and reports failures as
 * UpdaterError codes. The address is checked before a request goes out. While the coroutine waits
 * for the reply to finish, signal handlers gather the body in its locals and abort the reply once
 * it passes the cap. The checks after the wait depend on their order, because an abort and a
 * timeout can leave the same network error.
 */
#include "platform/updater/feed_download.h"

#include <qcorosignal.h>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include "platform/updater/feed/updater_error.h"

namespace qv::platform::updater {
namespace {

bool isLoopbackHost(const QString& host) {
  if (host == QLatin1String("localhost")) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

bool isAllowedFeedUrl(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

// The url and limits are copied into the coroutine, but network is a reference and must outlive
// the task.
async::Task<QByteArray> downloadFeed(QUrl url, QNetworkAccessManager& network, FeedDownloadLimits limits) {
  if (!isAllowedFeedUrl(url))
    throw UpdaterError(QStringLiteral("insecure-feed"),
                       QStringLiteral("The update feed must be an https address: ") + url.toDisplayString());
  QNetworkRequest request(url);
  // Keeps a redirect on the scheme, host and port that were just checked.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  request.setTransferTimeout(static_cast<int>(limits.timeout.count()));
  QPointer<QNetworkReply> reply = network.get(request);
  QByteArray body;
  bool tooLarge = false;
  // The connections end with this frame, so they never see its locals gone.
  QObject frame;
  auto overCap = [&](qint64 size) {
    if (size <= limits.maxBytes) return false;
    // Set before abort(), which finishes the reply with a cancel error that would otherwise be
    // reported as a timeout.
    tooLarge = true;
    reply->abort();
    return true;
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &frame, [&] {
    // A declared length over the cap ends the download before the body is read; without the
    // header, the count in readyRead catches it.
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (declared.isValid()) overCap(declared.toLongLong());
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &frame, [&] {
    if (tooLarge) return;
    // Reads at most one byte past the cap, enough to tell that it was passed: with a cap of 100
    // and 90 held, 11 more make 101.
    const QByteArray chunk = reply->read(limits.maxBytes + 1 - body.size());
    body += chunk;
    overCap(body.size());
  });
  // A reply that has already finished will not signal again, so waiting for it would never end.
  if (!reply->isFinished()) co_await qCoro(reply.data(), &QNetworkReply::finished);
  // Deletion waits for the event loop, and nothing below suspends, so the reply can still be read
  // to the end.
  reply->deleteLater();
  if (tooLarge)
    throw UpdaterError(QStringLiteral("feed-too-large"),
                       QStringLiteral("The update feed is larger than %1 bytes").arg(limits.maxBytes));
  if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
    throw UpdaterError(QStringLiteral("timeout"), QStringLiteral("The update feed did not answer in time"));
  if (reply->error() != QNetworkReply::NoError)
    throw UpdaterError(QStringLiteral("download-failed"), reply->errorString());
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 200)
    throw UpdaterError(QStringLiteral("download-failed"), QStringLiteral("The update feed answered %1").arg(status));
  // Picks up bytes that no readyRead handler took, so the cap is checked once more.
  body += reply->read(limits.maxBytes + 1 - body.size());
  if (body.size() > limits.maxBytes)
    throw UpdaterError(QStringLiteral("feed-too-large"),
                       QStringLiteral("The update feed is larger than %1 bytes").arg(limits.maxBytes));
  co_return body;
}

}  // namespace qv::platform::updater
