/*
 * Serves the web page on which a mailed code is confirmed and then applied. A GET reads the mode
 * and code from the address and answers with a form that carries both in hidden fields, without
 * calling the auth service. Sending that form starts a coroutine that hands the code to the auth
 * service and answers with the outcome. Nothing is kept between the two requests, so whatever the
 * second needs has to travel in the form.
 */
#include "backend/core/account_action_page.h"

#include <QUrlQuery>
#include <memory>

#include "backend/files/loopback_http_server.h"
#include "config/build_settings.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"

namespace qv::backend {

namespace {

using files::HttpRequest;
using files::HttpResponder;
using files::HttpResponse;

enum Status { Ok = 200, BadRequest = 400, Forbidden = 403, InternalServerError = 500 };

const QString kResetPassword = QStringLiteral("resetPassword");
const QString kChangeEmail = QStringLiteral("verifyAndChangeEmail");

// The title is escaped here but content goes in as markup, so callers escape any outside text in
// it. One arg call fills both in a single pass, which leaves a "%1" inside content as it is.
HttpResponse page(const QString& title, const QString& content, Status status = Status::Ok) {
  const QString html = QStringLiteral(
                           "<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                           "<style>body{font-family:sans-serif;max-width:420px;margin:48px auto;padding:0 16px}"
                           "input{display:block;width:100%;margin:8px 0 16px;padding:8px}</style></head>"
                           "<body><h1>%1</h1>%2</body></html>")
                           .arg(title.toHtmlEscaped(), content);
  HttpResponse response(status, QByteArrayLiteral("text/html; charset=utf-8"), html.toUtf8());
  // The code is in the address: keep the page out of caches, frames and other
  // sites' referrers. Its own form still names this origin (with no referrer
  // at all a browser sends "Origin: null", which the form check refuses).
  response.setHeader("Cache-Control", "no-store");
  response.setHeader("Referrer-Policy", "same-origin");
  response.setHeader("X-Frame-Options", "DENY");
  // Rules out scripts and outside loads; the inline style needs its own allowance, and the form
  // may post to this origin only.
  response.setHeader("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
  return response;
}

// `fields` goes in as markup and must be escaped already; the other three are escaped here.
QString form(const QString& mode, const QString& code, const QString& fields, const QString& button) {
  return QStringLiteral(
             "<form method=\"post\" action=\"/auth/action\">"
             "<input type=\"hidden\" name=\"mode\" value=\"%1\"><input type=\"hidden\" name=\"oobCode\" value=\"%2\">"
             "%3<button type=\"submit\">%4</button></form>")
      .arg(mode.toHtmlEscaped(), code.toHtmlEscaped(), fields, button.toHtmlEscaped());
}

// Where a reset leads back to: only a page of the app's own web address, so
// a link edited to point elsewhere leads nowhere.
std::optional<QUrl> continueUrlOf(const QUrlQuery& query) {
  const QUrl url(query.queryItemValue(QStringLiteral("continueUrl"), QUrl::FullyDecoded), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host() != QString::fromUtf8(build::kWebAppHost) ||
      !url.userInfo().isEmpty() || url.port() != -1)
    return std::nullopt;
  return url;
}

// The return address goes along as a hidden field because apply sees only the form, where
// continueUrlOf checks it again. minlength is just the browser's check; a password that gets past
// it is judged by the auth service.
QString passwordForm(const QString& code, const std::optional<QUrl>& continueUrl, const QString& note = {}) {
  const QString warning = note.isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped());
  const QString back = continueUrl ? QStringLiteral("<input type=\"hidden\" name=\"continueUrl\" value=\"%1\">")
                                         .arg(continueUrl->toString(QUrl::FullyEncoded).toHtmlEscaped())
                                   : QString();
  return warning + form(kResetPassword, code,
                        back + QStringLiteral("<label>New password (8 characters minimum)"
                                              "<input type=\"password\" name=\"newPassword\" minlength=\"8\" "
                                              "required autocomplete=\"new-password\"></label>"),
                        QStringLiteral("Save password"));
}

QString passwordChanged(const std::optional<QUrl>& continueUrl) {
  QString text = QStringLiteral("<p>You can sign in with your new password now.</p>");
  if (continueUrl) {
    text += QStringLiteral("<p><a href=\"%1\">Back to Quorvale</a></p>")
                .arg(continueUrl->toString(QUrl::FullyEncoded).toHtmlEscaped());
  }
  return text;
}

// Only the presence of the code is checked: an expired or used one still gets a form and fails
// when that is sent.
HttpResponse showForm(const HttpRequest& request) {
  const QUrlQuery& query = request.query;
  const QString mode = query.queryItemValue("mode", QUrl::FullyDecoded);
  const QString code = query.queryItemValue("oobCode", QUrl::FullyDecoded);
  if (code.isEmpty())
    return page(QStringLiteral("Link not valid"), QStringLiteral("<p>This link is incomplete.</p>"),
                Status::BadRequest);
  if (mode == kResetPassword)
    return page(QStringLiteral("Choose a new password"), passwordForm(code, continueUrlOf(query)));
  if (mode == kChangeEmail) {
    return page(QStringLiteral("Confirm your new email"),
                form(kChangeEmail, code, {}, QStringLiteral("Use this email")));
  }
  return page(QStringLiteral("Link not valid"), QStringLiteral("<p>This link is not one of ours.</p>"),
              Status::BadRequest);
}

// A code not listed gets the general sentence. Weak and missing passwords do not get here, as
// apply handles them first.
QString failureText(const platform::auth::AuthException& error) {
  if (error.code() == QLatin1String("expired-action-code"))
    return QStringLiteral("This link has expired. Ask for a new one.");
  if (error.code() == QLatin1String("invalid-action-code"))
    return QStringLiteral("This link is not valid or was already used.");
  if (error.code() == QLatin1String("email-already-in-use"))
    return QStringLiteral("Another account already uses that email.");
  return QStringLiteral("Something went wrong. Please try again.");
}

// Can outlast the route handler that starts it, so body and responder are taken by value; auth is
// a reference and must live longer. The branches only fill `answer`, which the one respond at the
// end sends.
platform::async::Task<> apply(platform::auth::Auth& auth, QByteArray body, HttpResponder responder) {
  // Form encoding writes a space as + and a real plus as %2B. Replacing + before the values are
  // decoded keeps the two apart: a%2Bb+c becomes "a+b c".
  const QUrlQuery form(QString::fromUtf8(body).replace(u'+', u' '));
  const QString mode = form.queryItemValue("mode", QUrl::FullyDecoded);
  const QString code = form.queryItemValue("oobCode", QUrl::FullyDecoded);
  HttpResponse answer(Status::BadRequest);
  try {
    if (mode == kResetPassword) {
      co_await auth.confirmPasswordReset(code, form.queryItemValue("newPassword", QUrl::FullyDecoded));
      answer = page(QStringLiteral("Password changed"), passwordChanged(continueUrlOf(form)));
    } else if (mode == kChangeEmail) {
      co_await auth.applyActionCode(code);
      answer =
          page(QStringLiteral("Email changed"), QStringLiteral("<p>Your account uses the new email from now on.</p>"));
    } else {
      answer = page(QStringLiteral("Link not valid"), QStringLiteral("<p>This link is not one of ours.</p>"),
                    Status::BadRequest);
    }
  } catch (const platform::auth::AuthException& error) {
    // Only the password was refused here, so the form comes back with the same code and return
    // address.
    if (error.code() == QLatin1String("weak-password") || error.code() == QLatin1String("missing-password")) {
      answer = page(QStringLiteral("Choose a new password"),
                    passwordForm(code, continueUrlOf(form),
                                 QStringLiteral("Choose a stronger password - at least 8 characters.")),
                    Status::BadRequest);
    } else {
      answer = page(QStringLiteral("Link not valid"),
                    QStringLiteral("<p>%1</p>").arg(failureText(error).toHtmlEscaped()), Status::BadRequest);
    }
  } catch (const std::exception& error) {
    qWarning("[account action page] %s", error.what());
    answer = page(QStringLiteral("Something went wrong"), QStringLiteral("<p>Please try again.</p>"),
                  Status::InternalServerError);
  }
  responder.respond(std::move(answer));
}

}  // namespace

void addAccountActionPage(files::LoopbackHttpServer& http, platform::auth::Auth& auth) {
  http.route("GET", "/auth/action", 0,
             [](const HttpRequest& request, HttpResponder responder) { responder.respond(showForm(request)); });
  // Browsers name the page a form was sent from; only this server's own
  // form may apply a code. Tools that send no Origin are not browsers.
  const QByteArray ownOrigin = http.baseUrl().toString().toUtf8();
  // Judges a POST by its head alone: it gives either the number of body bytes allowed or the
  // response that refuses it.
  const files::HeadCheck sameOrigin = [ownOrigin](const HttpRequest& head) -> std::variant<qint64, HttpResponse> {
    const QByteArray origin = head.header("origin");
    // Compared as text, so scheme, host and port must all match; a browser's "null" is not empty
    // and is refused too.
    if (!origin.isEmpty() && origin != ownOrigin) {
      return page(QStringLiteral("Link not valid"), QStringLiteral("<p>This form was sent from another page.</p>"),
                  Status::Forbidden);
    }
    return kMaxActionFormBytes;
  };
  http.route("POST", "/auth/action", sameOrigin, [&auth](const HttpRequest& request, HttpResponder responder) {
    platform::async::spawn(apply(auth, request.body, responder), QStringLiteral("account action page"));
  });
}

}  // namespace qv::backend
