#pragma once

#include <QUrl>
#include <memory>

namespace qv::backend::files {

class FileStore;
class LoopbackHttpServer;
struct HttpAddressing;
struct UploadTicket;

// The backend's HTTP server, on the loopback interface only, at the port
// and addressed by the origin of its HttpAddressing: uploads by PUT to a ticket's address, downloads by GET of a
// stored name (read-only). An upload is refused before its body is read
// when its ticket is unknown, used, expired, of another type, or shorter
// than the declared length. Other backend pages add routes through http().
class FileServer {
 public:
  // Throws std::runtime_error when it cannot listen.
  explicit FileServer(FileStore& store);
  FileServer(FileStore& store, HttpAddressing addressing);
  ~FileServer();

  QUrl baseUrl() const;
  QUrl uploadUrl(const UploadTicket& ticket) const;
  QUrl downloadUrl(const QString& fileName) const;
  // What a record keeps for a stored file: its path on this server,
  // "/files/<name>", which names the file whatever port a run listens on.
  // The app shows it at the store's address of its run (file_address.h);
  // a page this server serves can use it as it is.
  static QString fileReference(const QString& fileName);
  LoopbackHttpServer& http() { return *m_http; }

 private:
  void addRoutes();

  FileStore& m_store;
  std::unique_ptr<LoopbackHttpServer> m_http;
};

}  // namespace qv::backend::files
