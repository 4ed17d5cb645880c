#pragma once

#include <QString>
#include <optional>

namespace qv::backend {

// The lengths the app's fields keep, which the access rules hold client
// writes to as well (a screen's limit alone is no limit to another client).
constexpr qsizetype kMaxPersonNameLength = 40;  // "Full name", "Your name", "Name on this team"
constexpr qsizetype kMaxPhoneLength = 20;
constexpr qsizetype kMaxEmailLength = 254;
constexpr qsizetype kMaxShortTextLength = 120;  // a one-line field without a limit of its own
constexpr qsizetype kMaxLongTextLength = 500;   // a field of several lines without a limit of its own

// Whether the text (none: absent) has at most `maxCharacters` characters,
// counted as the fields count them (a character outside the BMP is one).
bool fitsLength(const std::optional<QString>& text, qsizetype maxCharacters);

}  // namespace qv::backend
