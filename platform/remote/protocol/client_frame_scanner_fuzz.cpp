// The client frame scanner under arbitrary bytes in arbitrary pieces, as a
// server meets a connection. The first byte chooses where the rest is cut.
// These are faults: a crash, or pieces that answer otherwise than the whole
// stream fed at once (the answer may not depend on how bytes arrive).
#include <cstdio>
#include <cstdlib>

#include "platform/remote/protocol/client_frame_scanner.h"

namespace {

using qv::platform::remote::ClientFrameScanner;

[[noreturn]] void finding(const char* what) {
  fprintf(stderr, "client frame scanner fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int step = 1 + data[0] % 16;
  const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  ClientFrameScanner whole;
  const bool wholeAnswer = whole.feed(stream);
  ClientFrameScanner pieces;
  bool piecesAnswer = true;
  for (qsizetype at = 0; at < stream.size(); at += step) piecesAnswer = pieces.feed(stream.mid(at, step));
  if (wholeAnswer != piecesAnswer) finding("pieces answer otherwise than the whole");
  return 0;
}
