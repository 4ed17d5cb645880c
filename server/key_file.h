#pragma once

#include <QByteArray>
#include <QString>

namespace qv::server {

// The key that seals the server's token-signing key at rest: a file of its
// own, kept apart from the data folder, owner-only (mode 0600), holding 32
// random bytes in base64 (made once with
// `(umask 077; head -c 32 /dev/urandom | base64 > FILE)`). Throws
// std::runtime_error with the line to show for a missing, readable-by-others
// or malformed file.
QByteArray readKeyFile(const QString& path);

}  // namespace qv::server
