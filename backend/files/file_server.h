#pragma once

#include <QUrl>
#include <memory>

class QHttpServer;

namespace qv::backend::files {

class FileStore;
struct UploadTicket;

// The backend's HTTP server, on the loopback interface only at a port the
// system picks: uploads by PUT to a ticket's address, downloads by GET of a
// stored name (read-only). Other backend pages add routes through http().
class FileServer {
 public:
  // Throws std::runtime_error when it cannot listen.
  explicit FileServer(FileStore& store);
  ~FileServer();

  QUrl baseUrl() const;
  QUrl uploadUrl(const UploadTicket& ticket) const;
  QUrl downloadUrl(const QString& fileName) const;
  QHttpServer& http() { return *m_http; }

 private:
  void addRoutes();

  FileStore& m_store;
  std::unique_ptr<QHttpServer> m_http;
  quint16 m_port = 0;
};

}  // namespace qv::backend::files
