// The reader of a server's session under arbitrary CBOR, as an app meets it
// on the wire and in its saved session file. An AuthException is the
// expected refusal. These are faults: a crash, another exception, or a
// session that reads back otherwise once written again.
#include <QCborStreamReader>
#include <QCborValue>
#include <cstdio>
#include <cstdlib>

#include "platform/auth/auth_exception.h"
#include "platform/auth/remote_accounts.h"

namespace {

using namespace qv::platform::auth;

[[noreturn]] void finding(const char* what) {
  fprintf(stderr, "client session fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QCborStreamReader reader(bytes);
  const QCborValue value = QCborValue::fromCbor(reader);
  if (reader.lastError() != QCborError::NoError || !value.isMap()) return 0;
  ClientSession session;
  try {
    session = decodeClientSession(value.toMap());
  } catch (const AuthException&) {
    return 0;
  }
  const ClientSession again = decodeClientSession(encodeClientSession(session));
  if (again.credential.user != session.credential.user || again.refreshToken != session.refreshToken ||
      again.idToken != session.idToken || again.idTokenExpiry != session.idTokenExpiry ||
      again.credential.additionalUserInfo.providerId != session.credential.additionalUserInfo.providerId)
    finding("a session reads back otherwise");
  return 0;
}
