#pragma once

#include <QUrl>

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

}  // namespace qv::platform::device
