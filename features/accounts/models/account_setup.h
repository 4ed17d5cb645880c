#pragma once

#include "core/records/enum_names.h"

namespace qv::accounts {

// A sign-in flow holding the user document back: a provider sign-in or a
// registration is running (signingIn), or a new provider account waits for
// the age confirmation (needsAge). No stage: nothing is pending.
QV_ENUM(AccountSetupStage, signingIn, needsAge);

// How an account signs in, derived from the auth user and never stored.
QV_ENUM(SignInMethod, password, google, apple, anonymous, other);

}  // namespace qv::accounts
