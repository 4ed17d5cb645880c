#pragma once

#include <QString>

namespace qv::server {

// Holds the data folder for one server program: two servers over one
// folder would each keep their own revocations and listeners, so a token
// revoked on one still worked on the other and listeners missed the other's
// writes. The lock is the kernel's (flock on `server.lock`), so a server
// that was killed leaves none behind.
class DataFolderLock {
 public:
  // Throws std::runtime_error when another process holds the folder, or
  // when the lock file cannot be opened.
  explicit DataFolderLock(const QString& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int m_fd = -1;
};

}  // namespace qv::server
