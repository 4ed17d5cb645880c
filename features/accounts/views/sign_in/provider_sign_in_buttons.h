#pragma once

#include <QString>

#include "config/build_settings.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::accounts {

// "Continue with Google" (and "Continue with Apple" when the build offers
// it) above an "or" divider. Every button is disabled while any sign-in of
// the login controller runs; only the one pressed reads "Signing in…".
class ProviderSignInButtons : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit ProviderSignInButtons(bool appleSignIn = build::kAppleSignIn, QWidget* parent = nullptr);

  core::ui::PavButton* googleButton() const { return m_google; }
  core::ui::PavButton* appleButton() const { return m_apple; }  // null when the build leaves it out

 protected:
  void render() override;

 private:
  void start(const QString& provider);

  core::ui::PavButton* m_google;
  core::ui::PavButton* m_apple = nullptr;
  QString m_chosenProvider;
};

}  // namespace qv::accounts
