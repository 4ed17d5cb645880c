/*
 * Exercises checkCborBounds directly on hand-made bytes, then through the frame decoders that call
 * it. Well-formed items, with definite and indefinite lengths, must pass. Counts larger than the
 * bytes left, nesting past kMaxFrameDepth, truncation and empty input must throw RemoteError.
 */
#include <gtest/gtest.h>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include "platform/remote/protocol/cbor_bounds.h"
#include "platform/remote/protocol/frame.h"

namespace qv::platform::remote {
namespace {

// Decodes head from hex once per repetition and puts tail, already raw bytes, after the last one.
// QByteArray::fromHex skips characters that are not hex digits, so the spaces in these tests only
// group bytes.
QByteArray repeated(const char* head, int times, const QByteArray& tail = {}) {
  QByteArray bytes;
  for (int i = 0; i < times; ++i) bytes += QByteArray::fromHex(head);
  return bytes + tail;
}

TEST(CborBounds, WellFormedItemsPass) {
  QCborMap inner;
  inner.insert(QStringLiteral("list"), QCborArray{1, QStringLiteral("two"), QByteArray("3"), 4.5, true});
  inner.insert(QStringLiteral("tagged"), QCborValue(QCborTag(1), 1700000000));
  QCborMap frame;
  frame.insert(QStringLiteral("b"), inner);
  EXPECT_NO_THROW(checkCborBounds(frame.toCborValue().toCbor()));
  // Indefinite lengths carry no count to check; their items still are.
  EXPECT_NO_THROW(checkCborBounds(QByteArray::fromHex("bf6161 9f0102ff ff")));
}

TEST(CborBounds, CountsPastTheBytesLeftAndDeepNestingAreRefused) {
  // In the first case b9 announces a map with a two-byte count, b9b9 = 47545, while only two bytes
  // follow. In the nested maps each a16161 is a one-pair map with key "a" whose value is the next
  // map, and the final 00 is the innermost value.
  const std::vector<std::pair<const char*, QByteArray>> cases{
      {"a map claiming 47545 pairs", QByteArray::fromHex("b9b9b9 0000")},
      {"an array claiming 2^64-1 items", QByteArray::fromHex("9bffffffffffffffff 00")},
      {"a tagged map claiming too much", QByteArray::fromHex("c1 b9ffff 0000")},
      {"a text claiming 4 GB", QByteArray::fromHex("7affffffff 6161")},
      {"maps nested past the bound", repeated("a16161", kMaxFrameDepth + 1, QByteArray::fromHex("00"))},
      {"indefinite arrays nested past the bound", repeated("9f", kMaxFrameDepth + 1)},
      {"a truncated item", QByteArray::fromHex("a26161")},
      {"nothing", QByteArray()},
  };
  for (const auto& [what, bytes] : cases) EXPECT_THROW(checkCborBounds(bytes), RemoteError) << what;
}

// The frame a fuzzer found slow: nested maps each claiming tens of thousands
// of pairs in a few hundred bytes.
TEST(CborBounds, TheFrameReaderRefusesNestedHugeCountsAtOnce) {
  // The 3b head takes eight bytes: the six shown and the first two b9. From there each b9b9b9
  // opens a map of 47545 pairs whose first key is the next such map.
  const QByteArray bytes = QByteArray::fromHex("a2 6169 02 6165 a3 6128 3b 65646f636462") +
                           repeated("b9", 120, QByteArray::fromHex("616370"));
  EXPECT_THROW(decodeRequest(bytes), RemoteError);
  EXPECT_THROW(decodeReply(bytes), RemoteError);
}

}  // namespace
}  // namespace qv::platform::remote
