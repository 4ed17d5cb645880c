#pragma once

#include <QtGlobal>

namespace qv::backend::files {
class LoopbackHttpServer;
}

namespace qv::platform::auth {
class Auth;
}

namespace qv::backend {

// The page behind the links of password-reset and e-mail-change mails, at
// /auth/action on the backend's loopback server: GET shows a form for the
// code, POST applies it through the auth service. A POST carries at most
// kMaxActionFormBytes (refused with 413 before it is read) and is refused
// (403) when a browser says it comes from a page of another origin.
constexpr qint64 kMaxActionFormBytes = 4 * 1024;
void addAccountActionPage(files::LoopbackHttpServer& http, platform::auth::Auth& auth);

}  // namespace qv::backend
