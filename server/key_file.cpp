/*
 * Checks a key file step by step, from its presence, type and permissions to its content, and
 * turns each failure into an exception whose message names the path.
 */
#include "server/key_file.h"

#include <sys/stat.h>

#include <QFile>
#include <stdexcept>

#include "platform/auth/sealed_key.h"

namespace qv::server {

namespace {

[[noreturn]] void refuse(const QString& why) { throw std::runtime_error(why.toStdString()); }

}  // namespace

QByteArray readKeyFile(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0)
    refuse(QStringLiteral("the key file %1 does not exist").arg(path));
  if (!S_ISREG(status.st_mode)) refuse(QStringLiteral("the key file %1 is not a file").arg(path));
  // One group or other permission bit is enough to refuse: 0640 fails, while 0600 and 0400 pass.
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    refuse(QStringLiteral("the key file %1 must be owner-only (chmod 600 %1)").arg(path));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) refuse(QStringLiteral("cannot read the key file %1").arg(path));
  // Trimming removes a trailing newline, which the strict decoding below would reject. 32 bytes
  // make 44 base64 characters, well within the 1,024 read.
  const QByteArray text = file.read(1024).trimmed();
  const QByteArray::FromBase64Result key =
      QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!key || key.decoded.size() != platform::auth::kSealingKeyBytes)
    refuse(QStringLiteral("the key file %1 does not hold a key: 32 random bytes in base64 are needed").arg(path));
  return key.decoded;
}

}  // namespace qv::server
