// The feed reader under arbitrary bytes, as the updater meets whatever the
// feed address answers. UpdaterError "invalid-feed" is the expected refusal;
// a crash, another exception or an item without an https download address is
// a finding.
#include <cstdio>
#include <cstdlib>

#include "platform/updater/feed/appcast.h"
#include "platform/updater/feed/updater_error.h"

namespace {

[[noreturn]] void finding(const char* what) {
  fprintf(stderr, "appcast fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  std::vector<qv::platform::updater::AppcastItem> items;
  try {
    items = qv::platform::updater::parseAppcast(bytes);
  } catch (const qv::platform::updater::UpdaterError& error) {
    if (error.code() != QLatin1String("invalid-feed")) finding("a refusal with another code");
    return 0;
  }
  if (items.size() > size_t(qv::platform::updater::kMaxAppcastItems)) finding("more items than the cap");
  for (const auto& item : items) {
    if (item.downloadUrl.scheme() != QLatin1String("https")) finding("a download address that is not https");
  }
  return 0;
}
