#pragma once

#include <QLabel>
#include <QUrl>

namespace qv::accounts {

// "By continuing you agree to the terms and privacy policy.", the two links
// opening the product site's pages in the external browser.
class TermsAgreementText : public QLabel {
  Q_OBJECT

 public:
  explicit TermsAgreementText(QWidget* parent = nullptr);

  static QUrl termsUrl();
  static QUrl privacyUrl();
  // The address a link of the text leads to ("terms" or "privacy").
  static QUrl urlOfLink(const QString& link);

 protected:
  bool event(QEvent* event) override;

 private:
  void applyTheme();
};

}  // namespace qv::accounts
