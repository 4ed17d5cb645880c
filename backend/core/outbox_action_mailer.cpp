/*
 * Composes the password reset and email change mails and hands each to the outbox. Both get their
 * link from one helper, which copies the configured action page and gives it a query with the mode
 * and the code.
 */
#include "backend/core/outbox_action_mailer.h"

#include <QUrlQuery>

#include "backend/mail/outbox.h"

namespace qv::backend {

OutboxActionMailer::OutboxActionMailer(mail::Outbox& outbox, QUrl actionPage)
    : m_outbox(outbox), m_actionPage(std::move(actionPage)) {}

QString OutboxActionMailer::link(const QString& mode, const QString& code,
                                 const std::optional<QString>& continueUrl) const {
  QUrl url = m_actionPage;
  QUrlQuery query{{"mode", mode}, {"oobCode", code}};
  // The value is percent-encoded before the query takes it, so a continue URL ending in "?a=1&b=2"
  // has its "&" written as %26 and b does not become a parameter of the action page.
  if (continueUrl)
    query.addQueryItem(QStringLiteral("continueUrl"), QString::fromUtf8(QUrl::toPercentEncoding(*continueUrl)));
  // This replaces the whole query, so parameters already on the configured page do not reach the
  // link.
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

void OutboxActionMailer::sendPasswordReset(const QString& email, const QString& code,
                                           const std::optional<QString>& continueUrl) {
  // The two-argument arg fills both places in one pass. Chained calls would scan the inserted
  // address too, and a "%2" inside it would be taken for the link's place.
  m_outbox.send({email, QStringLiteral("Reset your Quorvale password"),
                 QStringLiteral("Someone asked to reset the password of the Quorvale account for %1.\n\n"
                                "Open this link to choose a new password:\n%2\n\n"
                                "The link works once and expires in 1 hour. If you didn't ask, ignore this mail.\n")
                     .arg(email, link(QStringLiteral("resetPassword"), code, continueUrl))});
}

void OutboxActionMailer::sendEmailChangeConfirmation(const QString& newEmail, const QString& code) {
  // The mail goes to the address being claimed, so the code reaches whoever reads mail there.
  m_outbox.send({newEmail, QStringLiteral("Confirm your new Quorvale email"),
                 QStringLiteral("Open this link to make %1 the email of your Quorvale account:\n%2\n\n"
                                "The link works once and expires in 1 hour. If you didn't ask, ignore this mail.\n")
                     .arg(newEmail, link(QStringLiteral("verifyAndChangeEmail"), code))});
}

}  // namespace qv::backend
