/*
 * Makes and checks tokens with one symmetric key: sign() encodes the claims and appends a MAC, and
 * verify() checks the MAC before decoding them. The MAC covers the base64url text, not the JSON,
 * so checking needs no re-serialising. Because the signature is tested first, claims from an
 * altered token do not reach the JSON parser. What the claims say is left to the caller.
 */
#include "platform/auth/token_signer.h"

#include <sodium.h>

#include <QJsonDocument>

#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

}  // namespace

TokenSigner::TokenSigner(QByteArray key) : m_key(std::move(key)) {
  // mac() and verify() pass only the key's pointer, and libsodium reads exactly 32 bytes from it.
  if (m_key.size() != crypto_auth_hmacsha256_KEYBYTES) throw std::invalid_argument("TokenSigner needs a 32-byte key");
}

QByteArray TokenSigner::mac(const QByteArray& payload) const {
  QByteArray out(crypto_auth_hmacsha256_BYTES, Qt::Uninitialized);
  crypto_auth_hmacsha256(reinterpret_cast<unsigned char*>(out.data()),
                         reinterpret_cast<const unsigned char*>(payload.constData()), payload.size(),
                         reinterpret_cast<const unsigned char*>(m_key.constData()));
  return out;
}

QString TokenSigner::sign(const QJsonObject& claims) const {
  const QByteArray payload = QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(kBase64Url);
  return QString::fromLatin1(payload + '.' + mac(payload).toBase64(kBase64Url));
}

QJsonObject TokenSigner::verify(const QString& token, const QString& failureCode) const {
  const QByteArray bytes = token.toLatin1();
  const qsizetype dot = bytes.indexOf('.');
  // A dot at 0 means an empty payload and -1 means no dot; "a.b.c" fails on its second dot.
  if (dot <= 0 || bytes.indexOf('.', dot + 1) != -1)
    throw AuthException(failureCode, QStringLiteral("The token is malformed."));
  const QByteArray payload = bytes.left(dot);
  const auto signature =
      QByteArray::fromBase64Encoding(bytes.mid(dot + 1), kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
  // The size is checked first because the verify call reads 32 bytes whatever the buffer holds; it
  // compares in constant time.
  if (!signature || signature.decoded.size() != crypto_auth_hmacsha256_BYTES ||
      crypto_auth_hmacsha256_verify(reinterpret_cast<const unsigned char*>(signature.decoded.constData()),
                                    reinterpret_cast<const unsigned char*>(payload.constData()), payload.size(),
                                    reinterpret_cast<const unsigned char*>(m_key.constData())) != 0) {
    throw AuthException(failureCode, QStringLiteral("The token's signature is not valid."));
  }
  const auto json = QByteArray::fromBase64Encoding(payload, kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
  const QJsonDocument document = json ? QJsonDocument::fromJson(json.decoded) : QJsonDocument();
  // A correctly signed payload that is not JSON, or is a JSON array, also ends here.
  if (!document.isObject()) throw AuthException(failureCode, QStringLiteral("The token's claims are not readable."));
  return document.object();
}

}  // namespace qv::platform::auth
