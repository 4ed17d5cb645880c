#pragma once

#include <QUrl>
#include <vector>

namespace qv::platform::device {

// Opens addresses with the system: web pages in the browser, mailto
// addresses in the mail client. False when nothing could open it.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  virtual bool openUrl(const QUrl& url) = 0;
};

class DesktopUrlLauncher final : public UrlLauncher {
 public:
  bool openUrl(const QUrl& url) override;
};

// Records the addresses, for tests; answers `succeeds`.
class RecordingUrlLauncher final : public UrlLauncher {
 public:
  bool openUrl(const QUrl& url) override {
    opened.push_back(url);
    return succeeds;
  }
  std::vector<QUrl> opened;
  bool succeeds = true;
};

}  // namespace qv::platform::device
