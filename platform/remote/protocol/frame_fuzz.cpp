// The frame reader under arbitrary bytes, as a server and an app meet them.
// A RemoteError is the expected refusal. These are faults: a crash, an
// escaping exception of another type, or a frame that reads back otherwise
// once written again (compared as written).
#include <cstdio>
#include <cstdlib>

#include "platform/remote/protocol/frame.h"

namespace {

using namespace qv::platform::remote;

[[noreturn]] void finding(const char* what) {
  fprintf(stderr, "frame fuzz finding: %s\n", what);
  std::abort();
}

void requestRoundTrip(const QByteArray& bytes) {
  std::vector<Request> requests;
  try {
    requests = decodeRequests(bytes);
  } catch (const RemoteError&) {
    return;
  }
  // Compared as written: a NaN in a body is never equal to itself. The
  // requests of a bundle share its token.
  std::vector<QByteArray> written;
  std::vector<QByteArray> bare;
  for (const Request& request : requests) {
    written.push_back(encodeRequest(request));
    Request tokenless = request;
    tokenless.token.reset();
    bare.push_back(encodeRequest(tokenless));
  }
  const std::vector<Request> again =
      decodeRequests(written.size() == 1 ? written[0] : bundleRequests(requests.front().token, bare));
  if (again.size() != written.size()) finding("a frame reads back with other requests");
  for (size_t i = 0; i < again.size(); ++i) {
    if (encodeRequest(again[i]) != written[i]) finding("a request reads back otherwise");
  }
}

void replyRoundTrip(const QByteArray& bytes) {
  Reply reply;
  try {
    reply = decodeReply(bytes);
  } catch (const RemoteError&) {
    return;
  }
  const QByteArray written = encodeReply(reply);
  if (encodeReply(decodeReply(written)) != written) finding("a reply reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  requestRoundTrip(bytes);
  replyRoundTrip(bytes);
  return 0;
}
