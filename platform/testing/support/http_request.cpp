/*
 * Turns Qt's asynchronous request into a blocking call: a nested event loop runs until the reply
 * finishes, so a server living on the same thread can answer meanwhile. postForm is the same call
 * with the verb and content type fixed.
 */
#include "platform/testing/support/http_request.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace qv::platform::testing {

HttpAnswer sendHttp(const QByteArray& verb, const QUrl& url, const QByteArray& contentType, const QByteArray& body) {
  QNetworkAccessManager network;
  network.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest request(url);
  if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  // Without an HTTP status the attribute is an invalid variant and toInt gives 0, the status for
  // no answer. The body and headers are taken out before the reply goes.
  HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                    reply->rawHeader("Content-Type"), reply->rawHeader("X-Content-Type-Options"),
                    reply->rawHeader("Content-Disposition")};
  reply->deleteLater();
  return answer;
}

HttpAnswer postForm(const QUrl& url, const QByteArray& form) {
  return sendHttp("POST", url, "application/x-www-form-urlencoded", form);
}

}  // namespace qv::platform::testing
