#pragma once

class QHttpServer;

namespace qv::platform::auth {
class Auth;
}

namespace qv::backend {

// The page behind the links of password-reset and e-mail-change mails, at
// /auth/action on the backend's loopback server: GET shows a form for the
// code, POST applies it through the auth service.
void addAccountActionPage(QHttpServer& http, platform::auth::Auth& auth);

}  // namespace qv::backend
