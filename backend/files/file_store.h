#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace qv::platform::async {
class Clock;
}

namespace qv::backend::files {

// A granted upload: one PUT of at most maxBytes of contentType to the token,
// before expiresAt. The file will be served under fileName.
struct UploadTicket {
  QString token;
  QString fileName;
  QString contentType;
  qint64 maxBytes = 0;
  std::chrono::system_clock::time_point expiresAt;
};

enum class UploadOutcome { stored, unknownOrUsed, expired, wrongContentType, tooLarge };

// Whether an upload may begin (outcome stored) and how many bytes it may carry.
struct UploadAdmission {
  UploadOutcome outcome;
  qint64 maxBytes = 0;
};

struct StoredFile {
  QString contentType;
  QByteArray bytes;
};

// Files of the backend under one folder of the data folder. Every stored
// name is generated here (64 hex digits); no name from a request ever
// reaches the file system.
class FileStore {
 public:
  static constexpr std::chrono::minutes kDefaultUploadLifetime{15};

  FileStore(QString folder, platform::async::Clock& clock);

  // Sweeps the tickets that expired unused first.
  UploadTicket grantUpload(const QString& contentType, qint64 maxBytes,
                           std::chrono::seconds lifetime = kDefaultUploadLifetime);
  // The ticket is no longer good (one replaced by a newer one for the same file).
  void revokeUpload(const QString& token);
  // The tickets granted, not used, and not yet swept.
  qsizetype liveUploadCount() const;
  // Checks an upload before its body is read: the ticket must be live and of
  // this type. An expired ticket is used up by asking.
  UploadAdmission admitUpload(const QString& token, const QByteArray& contentType);
  // Stores the body under the ticket's name when the ticket is live and the
  // body fits it; a stored upload uses the ticket up.
  UploadOutcome acceptUpload(const QString& token, const QByteArray& contentType, const QByteArray& body);
  // Told of every upload stored, with its ticket and its body, after the
  // file is in place (a feature finishes what it granted the upload for).
  using StoredHandler = std::function<void(const UploadTicket& ticket, const QByteArray& body)>;
  void addStoredHandler(StoredHandler handler);
  // Stores bytes a callable received directly; returns the new name.
  QString store(const QByteArray& bytes, const QString& contentType);
  std::optional<StoredFile> read(const QString& fileName) const;

 private:
  QString newName() const;
  void sweepExpired();
  void write(const QString& fileName, const QByteArray& bytes, const QString& contentType);

  QString m_folder;
  platform::async::Clock& m_clock;
  QHash<QString, UploadTicket> m_tickets;
  std::vector<StoredHandler> m_storedHandlers;
};

}  // namespace qv::backend::files
