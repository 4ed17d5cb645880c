#include "platform/remote/protocol/cbor_bounds.h"

#include <QCborStreamReader>

#include "platform/remote/protocol/remote_error.h"

namespace qv::platform::remote {

namespace {

void requireWellFormed(QCborStreamReader& reader) {
  if (reader.lastError() != QCborError::NoError) throw RemoteError::malformed(QStringLiteral("not CBOR"));
}

// What an item declares must fit in what is left: a string's bytes, and one
// byte at least for each array element and each map key and value.
void requireRoomFor(const QCborStreamReader& reader, qsizetype total) {
  if (!reader.isLengthKnown()) return;
  const quint64 declared = reader.length();
  const quint64 left = quint64(total - reader.currentOffset());
  const quint64 perItem = reader.isMap() ? 2 : 1;
  if (declared > left / perItem)
    throw RemoteError::malformed(QStringLiteral("an item claims more than the frame holds"));
}

}  // namespace

void checkCborBounds(const QByteArray& bytes, int maxDepth) {
  QCborStreamReader reader(bytes);
  int depth = 0;
  // The walk ends when the outermost item is behind it; a tag number is not
  // an item of its own: what it tags comes next.
  bool outermostDone = false;
  while (!outermostDone) {
    requireWellFormed(reader);
    if (!reader.hasNext()) {
      if (depth == 0) throw RemoteError::malformed(QStringLiteral("no CBOR item"));
      reader.leaveContainer();
      outermostDone = --depth == 0;
      continue;
    }
    if (reader.isArray() || reader.isMap()) {
      requireRoomFor(reader, bytes.size());
      if (++depth > maxDepth) throw RemoteError::malformed(QStringLiteral("nested too deep"));
      reader.enterContainer();
      continue;
    }
    if (reader.isString() || reader.isByteArray()) requireRoomFor(reader, bytes.size());
    const bool tag = reader.isTag();
    reader.next();
    outermostDone = depth == 0 && !tag;
  }
  requireWellFormed(reader);
}

}  // namespace qv::platform::remote
