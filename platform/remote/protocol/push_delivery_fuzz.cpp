// The push reader under arbitrary CBOR, as an app meets the pushes its
// server sends. A RemoteError is the expected refusal. These are faults: a crash, another exception, or a push that
// reads back otherwise once written again.
#include <QCborStreamReader>
#include <QCborValue>
#include <cstdio>
#include <cstdlib>

#include "platform/remote/protocol/push_delivery.h"
#include "platform/remote/protocol/remote_error.h"

namespace {

using namespace qv::platform::remote;

[[noreturn]] void finding(const char* what) {
  fprintf(stderr, "push delivery fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QCborStreamReader reader(bytes);
  const QCborValue value = QCborValue::fromCbor(reader);
  if (reader.lastError() != QCborError::NoError || !value.isMap()) return 0;
  PushDelivery delivery;
  try {
    delivery = decodePushDelivery(value.toMap());
  } catch (const RemoteError&) {
    return 0;
  }
  const PushDelivery again = decodePushDelivery(encodePushDelivery(delivery));
  if (again.token != delivery.token || again.message != delivery.message) finding("a push reads back otherwise");
  return 0;
}
