#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace qv::core {

// A time of day as people write it: 24-hour "18:30" (seconds, when given,
// dropped) or 12-hour "6:30 PM", "6:30pm", "6:30 p.m.", "6 PM" (letter case
// and the blank before the mark free; 12 AM is midnight, 12 PM noon). None
// for anything else: an hour or minute out of range ("25:00", "13:00 PM"),
// a bare "6" that names no time, text around it.
std::optional<QTime> parseTimeOfDay(const QString& text);

}  // namespace qv::core
