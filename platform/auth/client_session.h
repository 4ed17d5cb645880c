#pragma once

#include <QString>
#include <chrono>

#include "platform/auth/auth_user.h"

namespace qv::platform::auth {

// A sign-in the backend server made for an app over its connection: the
// user, an ID token and the refresh token that gets the next ID tokens
// without the password until the app signs out.
struct ClientSession {
  UserCredential credential;
  QString idToken;
  std::chrono::system_clock::time_point idTokenExpiry;
  QString refreshToken;
};

}  // namespace qv::platform::auth
