#pragma once

#include "core/ui/layout/theme_aware.h"

namespace qv::accounts {

// The title of the account sheets and dialogs, at 19.
core::TextStyle accountSheetTitleStyle(const core::AppTheme& theme);
// Their explanation sentences: body-medium in the muted colour.
core::TextStyle accountSheetBodyStyle(const core::AppTheme& theme);

// The space the account sheets keep on every side.
inline constexpr int kAccountSheetPadding = 28;

}  // namespace qv::accounts
