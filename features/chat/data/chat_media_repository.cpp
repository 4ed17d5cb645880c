/*
 * Asks the backend for upload addresses, sends file bytes to them and hands in images for storing.
 * Each request starts from the thread's key and adds the message and attachment ids. For a file or
 * a video, uploadTarget() makes the call and checks the address, and putUpload() is the separate
 * next step that sends the bytes there. An image skips that step: its bytes travel inside the
 * callable's request.
 */
#include "features/chat/data/chat_media_repository.h"

#include <qcorosignal.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::chat {

namespace async = platform::async;

QVariantMap threadRequestKeys(const MessageThread& thread) {
  return {{thread.kind == MessageThreadKind::team ? QStringLiteral("teamId") : QStringLiteral("conversationId"),
           thread.id}};
}

// Shared by the file and video requests, which differ only in the callable's name and the fields.
// Parameters are taken by value so that they live in the coroutine's frame across the wait.
async::Task<UploadTarget> ChatMediaRepository::uploadTarget(QString callable, QVariantMap request) const {
  const platform::functions::HttpsCallable call = m_functions->httpsCallable(callable);
  async::Task<QVariantMap> calling = call.call(request);
  const QVariantMap response = co_await calling;
  const QUrl url(response.value(QStringLiteral("uploadUrl")).toString());
  // A missing address gives an empty, invalid URL, and one such as "/upload/x" is valid but
  // relative; both throw, so a caller gets only absolute addresses.
  if (!url.isValid() || url.isRelative())
    throw platform::functions::FunctionsException(QStringLiteral("internal"), callable + " answered no address");
  co_return UploadTarget{response.value(QStringLiteral("stagingPath")).toString(), url};
}

async::Task<UploadTarget> ChatMediaRepository::createFileUploadUrl(MessageThread thread, QString messageId,
                                                                   QString attachmentId, QString contentType,
                                                                   QString fileName) const {
  QVariantMap request = threadRequestKeys(thread);
  // Merges these fields into the map that already holds the thread's key; none of them shares its
  // name.
  request.insert({{QStringLiteral("messageId"), messageId},
                  {QStringLiteral("attachmentId"), attachmentId},
                  {QStringLiteral("contentType"), contentType},
                  {QStringLiteral("fileName"), fileName}});
  async::Task<UploadTarget> asking = uploadTarget(QStringLiteral("createChatFileUploadUrl"), request);
  co_return co_await asking;
}

// Takes no content type or file name: the type is always video/mp4 here.
async::Task<UploadTarget> ChatMediaRepository::createVideoUploadUrl(MessageThread thread, QString messageId,
                                                                    QString attachmentId) const {
  QVariantMap request = threadRequestKeys(thread);
  request.insert({{QStringLiteral("messageId"), messageId},
                  {QStringLiteral("attachmentId"), attachmentId},
                  {QStringLiteral("contentType"), QStringLiteral("video/mp4")}});
  async::Task<UploadTarget> asking = uploadTarget(QStringLiteral("createChatVideoUploadUrl"), request);
  co_return co_await asking;
}

async::Task<QString> ChatMediaRepository::finalizeImage(MessageThread thread, QString messageId, QString attachmentId,
                                                        QByteArray jpeg) const {
  QVariantMap request = threadRequestKeys(thread);
  request.insert({{QStringLiteral("messageId"), messageId},
                  {QStringLiteral("attachmentId"), attachmentId},
                  {QStringLiteral("imageBase64"), QString::fromLatin1(jpeg.toBase64())},
                  {QStringLiteral("contentType"), QStringLiteral("image/jpeg")}});
  const platform::functions::HttpsCallable call =
      m_functions->httpsCallable(QStringLiteral("finalizeChatImageAttachment"));
  async::Task<QVariantMap> calling = call.call(request);
  const QVariantMap response = co_await calling;
  co_return response.value(QStringLiteral("url")).toString();
}

bool isOnOrigin(const QUrl& url, const QUrl& origin) {
  // An origin without a host matches nothing. Ports are compared as written: an origin on :8080
  // needs :8080 in the address, and an origin that spells out :443 does not match an address
  // without a port, whose port() is -1.
  return url.isValid() && !origin.host().isEmpty() && url.scheme() == origin.scheme() && url.host() == origin.host() &&
         (origin.port() == -1 || url.port() == origin.port());
}

async::Task<> putUpload(QNetworkAccessManager& network, QUrl uploadUrl, QUrl allowedOrigin, QByteArray bytes,
                        QString contentType, UploadProgress progress) {
  // Checked before the request is made, so no bytes leave for another host.
  if (!isOnOrigin(uploadUrl, allowedOrigin)) throw UploadError("the upload address is not the file store's");
  QNetworkRequest request(uploadUrl);
  request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
  // Redirects are not followed, as they could lead away from the checked origin. An answer such as
  // 302 is then refused by the status check below.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QPointer<QNetworkReply> reply = network.put(request, bytes);
  // The connection ends with this frame, so it never sees the frame gone.
  QObject frame;
  QObject::connect(reply, &QNetworkReply::uploadProgress, &frame, [&progress](qint64 sent, qint64 total) {
    // The callback may be empty, and calling an empty std::function would throw.
    if (progress) progress(sent, total);
  });
  // A reply that has already finished does not signal again, so waiting for it would never end.
  if (!reply->isFinished()) co_await qCoro(reply.data(), &QNetworkReply::finished);
  // Deletion is put off until the event loop runs, so the reads of the reply below still work.
  reply->deleteLater();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Qt reports an error for HTTP refusals as well, so a status of 0 picks out uploads that got no
  // answer at all. A 415 passes this line and is named by the next check.
  if (reply->error() != QNetworkReply::NoError && status == 0)
    throw UploadError("the upload did not finish: " + reply->errorString().toStdString());
  if (status < 200 || status > 299) throw UploadError("the upload was refused with status " + std::to_string(status));
}

}  // namespace qv::chat
