/*
 * Keeps one session token, in memory when the path is empty and otherwise in a file.
 */
#include "platform/auth/session_file.h"

#include <QFile>
#include <QSaveFile>

#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

SessionFile::SessionFile(QString path) : m_path(std::move(path)) {}

std::optional<QString> SessionFile::read() const {
  if (m_path.isEmpty()) return m_memory;
  QFile file(m_path);
  // A file that is missing, unreadable or blank counts as no session, not as an error.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString token = QString::fromLatin1(file.readAll()).trimmed();
  if (token.isEmpty()) return std::nullopt;
  return token;
}

void SessionFile::write(const QString& token) {
  if (m_path.isEmpty()) {
    m_memory = token;
    return;
  }
  // QSaveFile replaces the old file only on commit, so a failed write leaves the earlier token in
  // place. Permissions are narrowed before the token is written.
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(token.toLatin1()) < 0 || !file.commit()) {
    throw AuthException(QStringLiteral("internal-error"),
                        QStringLiteral("Cannot save the session: %1").arg(file.errorString()));
  }
}

void SessionFile::clear() {
  m_memory.reset();
  if (!m_path.isEmpty()) QFile::remove(m_path);
}

}  // namespace qv::platform::auth
