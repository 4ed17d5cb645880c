// A time cell of an imported file read as a time of day: any bytes give a
// valid time or none; a crash, a hang or an invalid time is a fault.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/time/time_of_day_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const std::optional<QTime> time = qv::core::parseTimeOfDay(text);
  if (time && (!time->isValid() || time->second() != 0)) std::abort();
  return 0;
}
