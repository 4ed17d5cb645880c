/*
 * Puts a FileStore behind HTTP: a PUT to a ticket's address stores a file and a GET by name
 * returns it. An upload meets the store twice, first with its head to be admitted and given a byte
 * limit, then with the whole body to be stored. The store's outcomes are turned into HTTP statuses
 * here, while connections and parsing belong to the LoopbackHttpServer this class owns.
 */
#include "backend/files/file_server.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "backend/files/file_store.h"
#include "backend/files/loopback_http_server.h"

namespace qv::backend::files {

namespace {

int statusOf(UploadOutcome outcome) {
  switch (outcome) {
    case UploadOutcome::stored: return 201;
    case UploadOutcome::unknownOrUsed: return 404;
    case UploadOutcome::expired: return 410;
    case UploadOutcome::wrongContentType: return 415;
    case UploadOutcome::tooLarge: return 413;
  }
  // Reached just for a value outside the enum; the switch has no default, so a compiler can warn
  // about an outcome without a status.
  return 500;
}

HttpResponse uploadAnswer(UploadOutcome outcome) {
  if (outcome != UploadOutcome::stored) return HttpResponse(statusOf(outcome));
  return HttpResponse(201, "application/json",
                      QJsonDocument(QJsonObject{{"stored", true}}).toJson(QJsonDocument::Compact));
}

}  // namespace

FileServer::FileServer(FileStore& store) : FileServer(store, HttpAddressing{}) {}

// The routes capture this, so the object must stay at its address while the HTTP server runs.
FileServer::FileServer(FileStore& store, HttpAddressing addressing)
    : m_store(store), m_http(std::make_unique<LoopbackHttpServer>(std::move(addressing))) {
  addRoutes();
}

// Defined here because the header merely declares LoopbackHttpServer, and unique_ptr needs the
// complete type to delete it.
FileServer::~FileServer() = default;

QUrl FileServer::baseUrl() const { return m_http->baseUrl(); }

QUrl FileServer::uploadUrl(const UploadTicket& ticket) const {
  return QUrl(baseUrl().toString() + QStringLiteral("/upload/") + ticket.token);
}

QUrl FileServer::downloadUrl(const QString& fileName) const {
  return QUrl(baseUrl().toString() + fileReference(fileName));
}

QString FileServer::fileReference(const QString& fileName) { return QStringLiteral("/files/") + fileName; }

void FileServer::addRoutes() {
  // The ticket decides before the body is read: its length is the bound.
  const HeadCheck admit = [this](const HttpRequest& head) -> std::variant<qint64, HttpResponse> {
    // In an admission, stored means that the upload may begin; nothing has been written yet.
    const UploadAdmission admission = m_store.admitUpload(head.argument, head.header("content-type"));
    if (admission.outcome != UploadOutcome::stored) return uploadAnswer(admission.outcome);
    return admission.maxBytes;
  };
  // acceptUpload checks the ticket again, because it can expire or be used by another request
  // while this body arrives.
  m_http->route("PUT", "/upload/<arg>", admit, [this](const HttpRequest& request, HttpResponder responder) {
    try {
      responder.respond(
          uploadAnswer(m_store.acceptUpload(request.argument, request.header("content-type"), request.body)));
    } catch (const std::exception& error) {
      // A failed write ends up here with the ticket still live, so the client can send the file
      // again.
      qWarning("[files] upload failed: %s", error.what());
      responder.respond(HttpResponse(500));
    }
  });
  // The limit of 0 refuses a GET that declares a body.
  m_http->route("GET", "/files/<arg>", 0, [this](const HttpRequest& request, HttpResponder responder) {
    std::optional<StoredFile> file = m_store.read(request.argument);
    if (!file) return responder.respond(HttpResponse(404));
    HttpResponse response(200, file->contentType.toLatin1(), file->bytes);
    // Uploaded content never runs as a page of this origin: a browser
    // handed the address saves it.
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("Content-Disposition", "attachment");
    response.setHeader("Content-Security-Policy", "sandbox");
    responder.respond(std::move(response));
  });
}

}  // namespace qv::backend::files
