#pragma once

#include <QWidget>
#include <chrono>

#include "platform/async/clock.h"

namespace qv::accounts {
class SignOutButton;
}
namespace qv::core::ui {
class PavLogo;
}

namespace qv::app {

// The first page of every start, shown while the sign-in state is unknown;
// it never navigates itself. Should the state not resolve, the sign-out
// button fades in after 4 seconds as the way out.
class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kSignOutDelay{4000};
  static constexpr std::chrono::milliseconds kSignOutFade{300};

  explicit SplashScreen(QWidget* parent = nullptr);

  bool isSignOutShown() const;
  accounts::SignOutButton* signOutButton() const { return m_signOut; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showSignOut();
  void arrange();

  core::ui::PavLogo* m_logo;
  accounts::SignOutButton* m_signOut;
  platform::async::TimerHandle m_timer;
  bool m_started = false;
};

}  // namespace qv::app
