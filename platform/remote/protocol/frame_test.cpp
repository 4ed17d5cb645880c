/*
 * Checks the frame codec by writing and reading back requests, replies and bundles, and by feeding
 * the decoders input they must refuse with RemoteError. Bad frames are mostly built from QCborMap
 * and QCborArray values, because the encoders would not produce them. Bundles with bad members can
 * still come from bundleRequests, which does not look inside its members.
 */
#include <gtest/gtest.h>
#include <QCborArray>
#include <QCborValue>
#include <vector>

#include "platform/remote/protocol/frame.h"

namespace qv::platform::remote {
namespace {

QByteArray cbor(const QCborValue& value) { return value.toCbor(); }

TEST(Frame, RequestsAndRepliesReadBackAsWritten) {
  QCborMap body;
  body.insert(QStringLiteral("p"), QStringLiteral("users/u1"));
  const Request request{42, QStringLiteral("doc.get"), QStringLiteral("id.token"), body};
  const Request read = decodeRequest(encodeRequest(request));
  EXPECT_EQ(read.id, 42u);
  EXPECT_EQ(read.op, "doc.get");
  EXPECT_EQ(read.token, std::optional<QString>("id.token"));
  EXPECT_EQ(read.body, body);

  Reply failure;
  // A stream failure differs from a plain failure only in the key its id is under, so the kind
  // read back shows that the key was honoured.
  failure.kind = Reply::Kind::StreamFailure;
  failure.id = 7;
  failure.error = RemoteError(QStringLiteral("docdb"), QStringLiteral("permission-denied"), QStringLiteral("No."));
  const Reply again = decodeReply(encodeReply(failure));
  EXPECT_EQ(again.kind, Reply::Kind::StreamFailure);
  EXPECT_EQ(again.id, 7u);
  EXPECT_EQ(again.error->code(), "permission-denied");
}

TEST(Frame, MalformedRequestsAreRefused) {
  QCborMap noOp;
  noOp.insert(QStringLiteral("i"), 1);
  QCborMap negativeId;
  negativeId.insert(QStringLiteral("i"), -1);
  negativeId.insert(QStringLiteral("o"), QStringLiteral("doc.get"));
  QCborMap longOp;
  longOp.insert(QStringLiteral("i"), 1);
  longOp.insert(QStringLiteral("o"), QString(kMaxOpLength + 1, QLatin1Char('x')));
  QCborMap bodyNotMap;
  bodyNotMap.insert(QStringLiteral("i"), 1);
  bodyNotMap.insert(QStringLiteral("o"), QStringLiteral("doc.get"));
  bodyNotMap.insert(QStringLiteral("b"), QCborArray{1});
  // Starts from the map with a bad body and removes that body, leaving the token as the only thing
  // wrong.
  QCborMap tokenNotText = bodyNotMap;
  tokenNotText.remove(QStringLiteral("b"));
  tokenNotText.insert(QStringLiteral("t"), 5);
  // Well formed only as CBOR: its token is the integer 5, so decodeRequest must refuse it.
  const QByteArray wellFormed = cbor(tokenNotText.toCborValue());

  // The explicit length keeps the zero byte after ff, which would otherwise end the C string. The
  // array {1, 2} is valid CBOR but not a map.
  const std::vector<QByteArray> cases{
      QByteArray(),
      QByteArray("\xff\x00", 2),
      cbor(QCborArray{1, 2}),
      cbor(noOp),
      cbor(negativeId),
      cbor(longOp),
      cbor(bodyNotMap),
      wellFormed,
      cbor(negativeId) + cbor(negativeId),
  };
  for (const QByteArray& bytes : cases) {
    EXPECT_THROW(decodeRequest(bytes), RemoteError) << bytes.toHex().toStdString();
  }
}

TEST(Frame, ATrailingSecondFrameIsRefused) {
  const Request request{1, QStringLiteral("doc.get"), std::nullopt, {}};
  const QByteArray one = encodeRequest(request);
  // Shows that the frame is accepted alone, so the refusal below comes from the second copy.
  EXPECT_NO_THROW(decodeRequest(one));
  EXPECT_THROW(decodeRequest(one + one), RemoteError);
}

TEST(Frame, ABundleReadsBackAsItsRequestsInOrderEachWithTheSharedToken) {
  for (const std::optional<QString>& token : {std::optional<QString>(), std::optional<QString>("id.token")}) {
    std::vector<QByteArray> encoded;
    // With the token, 300 requests make 301 items, which takes the two-byte array head 99 01 2d.
    // The ids run in order so that a swapped or lost request shows.
    for (quint64 id = 1; id <= 300; ++id)
      encoded.push_back(encodeRequest(Request{id, QStringLiteral("doc.get"), {}, {}}));
    const std::vector<Request> read = decodeRequests(bundleRequests(token, encoded));
    ASSERT_EQ(read.size(), 300u);
    for (quint64 id = 1; id <= 300; ++id) {
      EXPECT_EQ(read[id - 1].id, id);
      EXPECT_EQ(read[id - 1].token, token);
    }
    EXPECT_EQ(decodeRequests(encoded.front()).size(), 1u);  // a lone request is a frame too
  }
}

TEST(Frame, ABundleWithAnyBadMemberIsRefusedWhole) {
  const QByteArray good = encodeRequest(Request{1, QStringLiteral("doc.get"), {}, {}});
  const QByteArray ownToken = encodeRequest(Request{2, QStringLiteral("doc.get"), QStringLiteral("other"), {}});
  const std::optional<QString> token = QStringLiteral("id.token");
  QCborMap noOp;
  noOp.insert(QStringLiteral("i"), 2);
  // Written by hand because bundleRequests throws above 1024 requests. The head 99 04 02 announces
  // 1026 items: the null token f6 and the 1025 requests the loop adds, one more than allowed.
  QByteArray tooMany("\x99\x04\x02\xf6");
  for (int i = 0; i <= kMaxRequestsPerFrame; ++i) tooMany += good;
  // A token with no request after it is one item, below the minimum of two.
  QCborArray onlyToken;
  onlyToken.append(QStringLiteral("id.token"));
  QCborArray numberToken;
  numberToken.append(7);
  // Decoded back to a value so that it nests as a map; the number 7 in the token's place is then
  // the only fault.
  numberToken.append(QCborValue::fromCbor(good));
  const std::vector<QByteArray> cases{
      cbor(QCborArray()),
      cbor(onlyToken),
      cbor(numberToken),
      bundleRequests(token, {good, cbor(noOp)}),
      bundleRequests(token, {good, cbor(QCborValue(7))}),
      bundleRequests(token, {good, ownToken}),                       // one token a bundle
      bundleRequests(token, {good, bundleRequests(token, {good})}),  // bundles do not nest
      bundleRequests(token, {good, good}) + good,
      tooMany,
  };
  // Only the first 40 bytes are printed, since tooMany holds over a thousand requests.
  for (const QByteArray& bytes : cases) {
    EXPECT_THROW(decodeRequests(bytes), RemoteError) << bytes.left(40).toHex().toStdString();
  }
}

}  // namespace
}  // namespace qv::platform::remote
