#pragma once

#include <QString>

#include "platform/async/task.h"

namespace qv::platform::device {
class ShareService;
}

namespace qv::importing {

// The one way a CSV file leaves the app: the text as UTF-8 without a
// byte-order mark, handed to the share service as "text/csv" under the
// file name. A cancelled save ends like a finished one.
platform::async::Task<> saveCsvFile(platform::device::ShareService& share, QString text, QString fileName);

}  // namespace qv::importing
