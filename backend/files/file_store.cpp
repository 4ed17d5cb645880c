/*
 * Keeps uploaded files in one folder and, in memory, the tickets that permit uploads. A ticket is
 * granted, checked by admitUpload before the body is read, and spent by acceptUpload, which writes
 * the file and then tells the stored handlers. Each file is a pair on disk, the bytes under a
 * generated name and the content type beside it with the suffix ".type". Expiry is judged against
 * the clock passed in, and tickets do not survive a restart, whereas files do.
 */
#include "backend/files/file_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

#include "platform/async/clock.h"
#include "platform/auth/secure_random.h"
#include "platform/device/secure_random.h"

namespace qv::backend::files {

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// "image/JPEG; charset=x" -> "image/jpeg"
QString mediaType(const QString& contentType) { return contentType.section(u';', 0, 0).trimmed().toLower(); }

// Dots, slashes and capitals do not match, so a requested name can neither leave the folder nor
// reach a ".type" companion.
bool isGeneratedName(const QString& name) {
  static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{64}$"));
  return shape.match(name).hasMatch();
}

}  // namespace

FileStore::FileStore(QString folder, platform::async::Clock& clock) : m_folder(std::move(folder)), m_clock(clock) {
  if (!QDir().mkpath(m_folder)) throw std::runtime_error("cannot create the file store folder");
  // A folder needs the execute permission as well, or its owner could not open the files inside.
  QFile::setPermissions(m_folder, kOwnerOnly | QFileDevice::ExeOwner);
}

QString FileStore::newName() const { return platform::auth::randomText(64, QStringLiteral("0123456789abcdef")); }

UploadTicket FileStore::grantUpload(const QString& contentType, qint64 maxBytes, std::chrono::seconds lifetime) {
  // The type is tested after its parameters are cut off, so "; charset=x" counts as empty. A limit
  // of 0 is allowed and permits an empty file.
  if (mediaType(contentType).isEmpty() || maxBytes < 0)
    throw std::invalid_argument("an upload needs a type and a size");
  // A ticket whose client never returns is met by no other call, so granting is the moment to drop
  // it.
  sweepExpired();
  // Token and file name are drawn independently: knowing the address a file is served at does not
  // give the token to upload it.
  UploadTicket ticket{platform::device::secureRandomToken(), newName(), mediaType(contentType), maxBytes,
                      m_clock.now() + lifetime};
  m_tickets.insert(ticket.token, ticket);
  return ticket;
}

void FileStore::revokeUpload(const QString& token) { m_tickets.remove(token); }

void FileStore::sweepExpired() {
  const auto now = m_clock.now();
  // erase returns the next entry, so the iterator advances exactly once either way.
  for (auto it = m_tickets.begin(); it != m_tickets.end();)
    it = now >= it->expiresAt ? m_tickets.erase(it) : std::next(it);
}

qsizetype FileStore::liveUploadCount() const { return m_tickets.size(); }

UploadAdmission FileStore::admitUpload(const QString& token, const QByteArray& contentType) {
  const auto found = m_tickets.constFind(token);
  // A used, revoked or swept ticket leaves no trace, so these cases look the same as a token that
  // was never granted.
  if (found == m_tickets.constEnd()) return {UploadOutcome::unknownOrUsed};
  if (m_clock.now() >= found->expiresAt) {
    m_tickets.remove(token);
    return {UploadOutcome::expired};
  }
  if (mediaType(QString::fromLatin1(contentType)) != found->contentType) return {UploadOutcome::wrongContentType};
  // The ticket is left in place: admission reserves nothing, and acceptUpload has the final say.
  return {UploadOutcome::stored, found->maxBytes};
}

UploadOutcome FileStore::acceptUpload(const QString& token, const QByteArray& contentType, const QByteArray& body) {
  const auto found = m_tickets.constFind(token);
  if (found == m_tickets.constEnd()) return UploadOutcome::unknownOrUsed;
  // A copy, since removing the ticket invalidates the iterator while the handlers still need its
  // values.
  const UploadTicket ticket = *found;
  if (m_clock.now() >= ticket.expiresAt) {
    m_tickets.remove(token);
    return UploadOutcome::expired;
  }
  if (mediaType(QString::fromLatin1(contentType)) != ticket.contentType) return UploadOutcome::wrongContentType;
  // A body of exactly maxBytes fits: with a limit of 4, 4 bytes pass and 5 are too large.
  if (body.size() > ticket.maxBytes) return UploadOutcome::tooLarge;
  // The ticket is removed after the write, so a write that throws leaves it usable for another
  // try.
  write(ticket.fileName, body, ticket.contentType);
  m_tickets.remove(token);
  // Handlers run in the order they were added. One that throws passes its error to the caller with
  // the file already stored, and none may add another handler during this loop, as that could move
  // the vector being walked.
  for (const StoredHandler& handler : m_storedHandlers) handler(ticket, body);
  return UploadOutcome::stored;
}

void FileStore::addStoredHandler(StoredHandler handler) { m_storedHandlers.push_back(std::move(handler)); }

// Needs no ticket, and the stored handlers are not told.
QString FileStore::store(const QByteArray& bytes, const QString& contentType) {
  const QString name = newName();
  write(name, bytes, mediaType(contentType));
  return name;
}

std::optional<StoredFile> FileStore::read(const QString& fileName) const {
  if (!isGeneratedName(fileName)) return std::nullopt;
  const QDir dir(m_folder);
  QFile data(dir.filePath(fileName));
  QFile type(dir.filePath(fileName + ".type"));
  // Half a pair, such as a type left behind by a failed write, reads as no file.
  if (!data.open(QIODevice::ReadOnly) || !type.open(QIODevice::ReadOnly)) return std::nullopt;
  return StoredFile{QString::fromLatin1(type.readAll()), data.readAll()};
}

void FileStore::write(const QString& fileName, const QByteArray& bytes, const QString& contentType) {
  const QDir dir(m_folder);
  // The type first: a file is served only once both exist.
  for (const auto& [path, content] : {std::pair{dir.filePath(fileName + ".type"), contentType.toLatin1()},
                                      std::pair{dir.filePath(fileName), bytes}}) {
    // QSaveFile writes to a temporary file and renames it on commit, so a reader does not meet a
    // half-written file under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) || file.write(content) != content.size() ||
        !file.commit()) {
      throw std::runtime_error("cannot store a file: " + file.errorString().toStdString());
    }
  }
}

}  // namespace qv::backend::files
