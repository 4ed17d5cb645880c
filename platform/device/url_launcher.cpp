/*
 * Turns down an invalid URL before QDesktopServices is asked to open it.
 */
#include "platform/device/url_launcher.h"

#include <QDesktopServices>

namespace qv::platform::device {

bool DesktopUrlLauncher::openUrl(const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); }

}  // namespace qv::platform::device
