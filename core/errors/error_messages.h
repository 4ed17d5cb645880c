#pragma once

#include <QString>
#include <exception>

namespace qv::core {

inline constexpr const char* kGenericErrorMessage = "Something went wrong. Please try again.";

// The user's sentence for a sign-in error code (exact, case-sensitive).
QString authErrorCodeMessage(const QString& code);
// The user's sentence for any failure: the age-gate refusal, sign-in codes,
// a feature's own `UserError` sentence, a callable's own message unless its code is "internal" or "unknown" or the
// message is empty, a Google or Apple sign-in that did not finish, else the
// generic sentence.
QString authErrorMessage(std::exception_ptr error);
// Failures that only mean the person closed a sign-in window.
bool isSignInCancelled(std::exception_ptr error);

}  // namespace qv::core
