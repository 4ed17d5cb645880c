/*
 * Translates a field's keyboard type into Qt input method hints, which guide an on-screen keyboard
 * but do not filter the text that is entered.
 */
#include "core/ui/fields/keyboard_type.h"

namespace qv::core::ui {

Qt::InputMethodHints keyboardHints(PavKeyboardType type) {
  switch (type) {
    case PavKeyboardType::emailAddress: return Qt::ImhEmailCharactersOnly;
    case PavKeyboardType::number: return Qt::ImhFormattedNumbersOnly;
    case PavKeyboardType::phone: return Qt::ImhDialableCharactersOnly;
    case PavKeyboardType::url: return Qt::ImhUrlCharactersOnly;
    case PavKeyboardType::text:
    case PavKeyboardType::multiline: break;
  }
  return Qt::ImhNone;
}

}  // namespace qv::core::ui
