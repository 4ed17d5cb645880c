/*
 * Takes an exclusive kernel lock on a file inside the data folder and keeps its descriptor open
 * for the object's lifetime; closing that descriptor releases the lock.
 */
#include "server/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace qv::server {

DataFolderLock::DataFolderLock(const QString& folder) {
  const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("server.lock")));
  m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd < 0) {
    throw std::runtime_error("cannot open the data folder's lock file " + path.toStdString() + ": " +
                             std::strerror(errno));
  }
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
  if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first because close may overwrite errno; a throwing constructor never reaches the
  // destructor, so the descriptor is closed here.
  const int error = errno;
  ::close(m_fd);
  m_fd = -1;
  if (error == EWOULDBLOCK) {
    throw std::runtime_error("another quorvale-backend is already serving the data folder " + folder.toStdString() +
                             ": stop it first, or give this server a data folder of its own");
  }
  throw std::runtime_error("cannot lock the data folder " + folder.toStdString() + ": " + std::strerror(error));
}

DataFolderLock::~DataFolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace qv::server
