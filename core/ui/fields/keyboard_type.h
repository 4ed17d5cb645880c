#pragma once

#include <Qt>

namespace qv::core::ui {

enum class PavKeyboardType { text, multiline, emailAddress, number, phone, url };

// The input method hints that ask for the keyboard of the type.
Qt::InputMethodHints keyboardHints(PavKeyboardType type);

}  // namespace qv::core::ui
