#pragma once

#include <QByteArray>
#include <QUrl>

namespace qv::platform::testing {

struct HttpAnswer {
  int status = 0;  // 0 when no answer came
  QByteArray body;
  QByteArray contentType;
  QByteArray sniffing;     // X-Content-Type-Options
  QByteArray disposition;  // Content-Disposition
};

// Sends one request from a fresh network manager (no proxy) and runs the
// event loop until its answer is in, as a browser reaching a loopback page.
HttpAnswer sendHttp(const QByteArray& verb, const QUrl& url, const QByteArray& contentType = {},
                    const QByteArray& body = {});

// A browser's form post: "application/x-www-form-urlencoded".
HttpAnswer postForm(const QUrl& url, const QByteArray& form);

}  // namespace qv::platform::testing
