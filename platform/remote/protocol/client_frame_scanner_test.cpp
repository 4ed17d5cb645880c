// The client frame scanner: masked frames of every length form pass in any
// pieces; the first unmasked one is found wherever it is cut.
#include "platform/remote/protocol/client_frame_scanner.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace qv::platform::remote {
namespace {

// Ends in the empty line that moves the scanner from the request to the frames.
const QByteArray kRequest =
    "GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n\r\n";

// Builds a final binary frame, using the shortest length form that fits: 7 bits below 126, 16 bits
// up to 65535, else 64 bits. Only a masked frame gets the four key bytes; the payload is not
// actually masked.
QByteArray frame(quint64 length, bool masked) {
  QByteArray out(1, char(0x82));
  const char mask = masked ? char(0x80) : char(0);
  if (length < 126) {
    out.append(char(mask | char(length)));
  } else if (length <= 0xFFFF) {
    out.append(char(mask | 126));
    const quint16 size = qToBigEndian(quint16(length));
    out.append(reinterpret_cast<const char*>(&size), 2);
  } else {
    out.append(char(mask | 127));
    const quint64 size = qToBigEndian(length);
    out.append(reinterpret_cast<const char*>(&size), 8);
  }
  if (masked) out.append("\x01\x02\x03\x04", 4);
  // A payload of bytes that would read as unmasked headers.
  return out + QByteArray(qsizetype(length), '\x02');
}

// The last answer is enough, since feed stays false once it has been false.
bool fedInPiecesOf(const QByteArray& stream, qsizetype piece) {
  ClientFrameScanner scanner;
  bool answer = true;
  for (qsizetype at = 0; at < stream.size(); at += piece) answer = scanner.feed(stream.mid(at, piece));
  return answer;
}

TEST(ClientFrameScanner, MaskedFramesPassAndTheFirstUnmaskedOneIsFoundInAnyPieces) {
  // The lengths cover an empty payload and all three length forms: 0 and 5, 300, 70000.
  const QByteArray masked = kRequest + frame(0, true) + frame(5, true) + frame(300, true) + frame(70000, true);
  const QByteArray unmasked = masked + frame(3, false) + frame(1, true);
  // Pieces of masked.size() put the cut exactly before the unmasked frame.
  for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(4096), masked.size()}) {
    EXPECT_TRUE(fedInPiecesOf(masked, piece)) << piece;
    EXPECT_FALSE(fedInPiecesOf(unmasked, piece)) << piece;
  }
}

TEST(ClientFrameScanner, TheOpeningRequestIsNoFrameAndAnUnmaskedFrameStaysFound) {
  ClientFrameScanner scanner;
  // The 02 02 would read as an unmasked header if the request were taken for frames. The piece
  // stops one byte short of the empty line's end, which the next call supplies.
  EXPECT_TRUE(scanner.feed("GET / HTTP/1.1\r\nX: \x02\x02\r\n\r"));
  EXPECT_TRUE(scanner.feed("\n" + frame(2, true)));
  EXPECT_FALSE(scanner.feed(frame(2, false)));
  EXPECT_FALSE(scanner.feed(frame(2, true))) << "once found, for good";
}

}  // namespace
}  // namespace qv::platform::remote
