#pragma once

#include <QString>
#include <optional>

namespace qv::teams {

// The whole number a form field holds, surrounding spaces ignored; none when
// it holds anything else or nothing.
std::optional<int> wholeNumber(const QString& text);

}  // namespace qv::teams
