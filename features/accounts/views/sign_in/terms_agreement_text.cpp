/*
 * Shows the agreement sentence with two links and opens the matching site page when one is
 * activated. The links carry short keys instead of addresses, and urlOfLink() turns a key into a
 * URL at the moment of the click. The sentence is rich text with the accent colour written into
 * it, so applyTheme() runs once at construction and again on theme events to rebuild it.
 */
#include "features/accounts/views/sign_in/terms_agreement_text.h"

#include <QDesktopServices>
#include <QEvent>

#include "config/build_settings.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"

namespace qv::accounts {

namespace {

QUrl sitePage(const QString& path) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(QString::fromUtf8(build::kSiteHost));
  url.setPath(path);
  return url;
}

}  // namespace

TermsAgreementText::TermsAgreementText(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("terms_agreement_text"));
  setWordWrap(true);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(this, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(urlOfLink(link)); });
  applyTheme();
}

QUrl TermsAgreementText::termsUrl() { return sitePage(QStringLiteral("/terms.html")); }
QUrl TermsAgreementText::privacyUrl() { return sitePage(QStringLiteral("/privacy.html")); }

QUrl TermsAgreementText::urlOfLink(const QString& link) {
  // Every key other than "terms" leads to the privacy page, so a third link needs its own case
  // here.
  return link == QLatin1String("terms") ? termsUrl() : privacyUrl();
}

bool TermsAgreementText::event(QEvent* event) {
  if (core::isAmbientThemeEvent(event) || core::isThemeFrameEvent(event)) applyTheme();
  return QLabel::event(event);
}

void TermsAgreementText::applyTheme() {
  const core::AppTheme& theme = core::themeOf(this);
  core::TextStyle style = theme.text.bodySmall.withSize(12);
  style.height = 1.6;
  setFont(style.font());
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, theme.pav.placeholder);
  setPalette(colors);
  // The inline colour overrides the palette for the links, which is why a theme change has to set
  // the text again and not just the palette.
  const QString accent = theme.pav.accent.name();
  const QString link = QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>");
  // QFont holds no line height, so the 1.6 is repeated as 160% in the markup. Both links go into
  // one arg() call, which fills %1 and %2 in a single pass.
  setText(QStringLiteral("<p style=\"line-height:160%\">By continuing you agree to the %1 and %2.</p>")
              .arg(link.arg(QStringLiteral("terms"), accent, QStringLiteral("terms")),
                   link.arg(QStringLiteral("privacy"), accent, QStringLiteral("privacy policy"))));
}

}  // namespace qv::accounts
