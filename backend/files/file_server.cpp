#include "backend/files/file_server.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <stdexcept>

#include "backend/files/file_store.h"

namespace qv::backend::files {

namespace {

using Status = QHttpServerResponder::StatusCode;

QHttpServerResponse uploadAnswer(UploadOutcome outcome) {
  switch (outcome) {
    case UploadOutcome::stored: return QHttpServerResponse(QJsonObject{{"stored", true}}, Status::Created);
    case UploadOutcome::unknownOrUsed: return QHttpServerResponse(Status::NotFound);
    case UploadOutcome::expired: return QHttpServerResponse(Status::Gone);
    case UploadOutcome::wrongContentType: return QHttpServerResponse(Status::UnsupportedMediaType);
    case UploadOutcome::tooLarge: return QHttpServerResponse(Status::PayloadTooLarge);
  }
  return QHttpServerResponse(Status::InternalServerError);
}

}  // namespace

FileServer::FileServer(FileStore& store) : m_store(store), m_http(std::make_unique<QHttpServer>()) {
  addRoutes();
  m_port = m_http->listen(QHostAddress::LocalHost, 0);
  if (m_port == 0) throw std::runtime_error("the file server cannot listen on the loopback interface");
}

FileServer::~FileServer() = default;

QUrl FileServer::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

QUrl FileServer::uploadUrl(const UploadTicket& ticket) const {
  return QUrl(baseUrl().toString() + QStringLiteral("/upload/") + ticket.token);
}

QUrl FileServer::downloadUrl(const QString& fileName) const {
  return QUrl(baseUrl().toString() + QStringLiteral("/files/") + fileName);
}

void FileServer::addRoutes() {
  m_http->route("/upload/<arg>", QHttpServerRequest::Method::Put,
                [this](const QString& token, const QHttpServerRequest& request) {
                  try {
                    return uploadAnswer(m_store.acceptUpload(token, request.value("Content-Type"), request.body()));
                  } catch (const std::exception& error) {
                    qWarning("[files] upload failed: %s", error.what());
                    return QHttpServerResponse(Status::InternalServerError);
                  }
                });
  m_http->route("/files/<arg>", QHttpServerRequest::Method::Get, [this](const QString& name) {
    std::optional<StoredFile> file = m_store.read(name);
    if (!file) return QHttpServerResponse(Status::NotFound);
    QHttpServerResponse response(file->contentType.toLatin1(), file->bytes);
    // Uploaded content never runs as a page of this origin.
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("Content-Security-Policy", "sandbox");
    return response;
  });
}

}  // namespace qv::backend::files
