#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"

class QWidget;

namespace qv::core::ui {

// What a change of the reaction input closes the sheet with: the first
// user-perceived character of the whole text, as typed, unless that
// character is blank; nothing otherwise.
std::optional<QString> emojiReactionFor(const QString& text);

// "React with an emoji", a bottom sheet: one input of at most 32 characters;
// the first non-blank character typed or pasted is the result, nothing when
// dismissed.
platform::async::Task<std::optional<QString>> showEmojiReactionSheet(QWidget* context);

}  // namespace qv::core::ui
