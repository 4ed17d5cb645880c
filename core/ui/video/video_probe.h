#pragma once

#include <QUrl>
#include <optional>

#include "platform/async/task.h"

namespace qv::core::ui {

// The length of the video at the address, in seconds, from the platform's
// media framework: none when it cannot be opened within 10 seconds or does
// not tell its length. The player is released at once.
platform::async::Task<std::optional<double>> probeVideoDuration(QUrl address);

}  // namespace qv::core::ui
