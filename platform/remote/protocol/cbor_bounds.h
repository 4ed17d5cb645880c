#pragma once

#include <QByteArray>

namespace qv::platform::remote {

// Frames nest at most this deep: a document's values (100 levels) inside a
// frame's own few.
constexpr int kMaxFrameDepth = 128;

// Walks one CBOR item of `bytes` without building it, before anything is
// decoded: every array and map must declare no more items than the bytes
// left could hold (an item takes a byte at least) and nesting must stay
// within `maxDepth`, so a few bytes that claim billions of entries are
// refused at once instead of being decoded. Throws RemoteError
// "invalid-argument" for input that breaks a bound or is not CBOR.
void checkCborBounds(const QByteArray& bytes, int maxDepth = kMaxFrameDepth);

}  // namespace qv::platform::remote
