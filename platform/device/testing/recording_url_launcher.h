/*
 * A test double that opens nothing: addresses are kept in call order, invalid ones included, since
 * validity is not checked.
 */
#pragma once

#include <QUrl>
#include <vector>

#include "platform/device/url_launcher.h"

namespace qv::platform::device {

// Records the addresses; answers `succeeds`.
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
