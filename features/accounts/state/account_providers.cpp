#include "features/accounts/state/account_providers.h"

#include "platform/auth/account_chooser_dialog.h"

namespace qv::accounts {

platform::auth::AccountChooser* defaultAccountChooser() {
  static platform::auth::AccountChooserDialog dialog;
  return &dialog;
}

}  // namespace qv::accounts
