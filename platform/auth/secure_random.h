#pragma once

#include <QByteArray>
#include <QString>

namespace qv::platform::auth {

// Text of `length` characters drawn uniformly from `alphabet` by libsodium's
// cryptographic random source.
QString randomText(int length, const QString& alphabet);
// SHA-256 of the text's UTF-8 bytes; how tokens and codes are kept at rest.
QByteArray sha256(const QString& text);
// SHA-256 as 64 lower-case hexadecimal digits (the Apple nonce form).
QString sha256Hex(const QString& text);

}  // namespace qv::platform::auth
