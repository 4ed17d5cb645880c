/*
 * Derives the title and body styles of the account sheets from the theme passed in, keeping no
 * state.
 */
#include "features/accounts/views/account_security/sheet_texts.h"

namespace qv::accounts {

core::TextStyle accountSheetTitleStyle(const core::AppTheme& theme) { return theme.text.titleLarge.withSize(19); }

core::TextStyle accountSheetBodyStyle(const core::AppTheme& theme) {
  return theme.text.bodyMedium.withColor(theme.pav.muted);
}

}  // namespace qv::accounts
