#include "core/log/secret_redaction.h"

#include <QRegularExpression>

namespace qv::core {

QString redactSecrets(const QString& text) {
  // The name may itself be percent-encoded ("%63ode") by a careless builder;
  // the plain and the encoded "=" are both separators.
  static const QRegularExpression codeParameter(QStringLiteral(R"(([?&](?:code|%63ode)(?:=|%3D))[^&#\s"']*)"),
                                                QRegularExpression::CaseInsensitiveOption);
  QString redacted = text;
  redacted.replace(codeParameter, QStringLiteral("\\1<redacted>"));
  return redacted;
}

}  // namespace qv::core
