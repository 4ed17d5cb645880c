#include "platform/device/secure_random.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <vector>

namespace qv::platform::device {

QString secureRandomToken(int bytes) {
  std::vector<quint32> words((bytes + 3) / 4);
  // The system generator reads the operating system's cryptographic source.
  QRandomGenerator::system()->generate(words.data(), words.data() + words.size());
  const QByteArray buffer(reinterpret_cast<const char*>(words.data()), bytes);
  return QString::fromLatin1(buffer.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace qv::platform::device
