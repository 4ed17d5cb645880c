#pragma once

#include "backend/core/server_install.h"

namespace qv::backend::accounts {

// Where the local seed stores the invite codes it made for the sign-in
// shortcut accounts: one field per account key, its codes in seeding order.
// No access rule names it, so no client reads it directly.
inline constexpr char kShortcutInviteCodesPath[] = "localSeed/shortcutInviteCodes";

// "shortcutInviteCodes" {}: {codes: {key: [code, ...]}}, what the seed stored
// for the shortcut accounts ({} before a seed). Signed-out callers are
// answered, since the debug sign-in sheet is shown on the login page: this
// server side is installed only in the local environment's list and answers
// nothing beyond those codes.
void installShortcutCodesServer(ServerInstall& install);

}  // namespace qv::backend::accounts
