#pragma once

#include <QPointer>
#include <QWidget>

#include "features/accounts/views/sign_in/auth_page_frame.h"

namespace qv::accounts {

// Where a signed-out person lands: create a team (through registration),
// join one with an invite code, or log in. Two panes on a wide window, one
// column with the buttons at the foot otherwise.
class WelcomeScreen : public QWidget {
  Q_OBJECT

 public:
  explicit WelcomeScreen(QWidget* parent = nullptr);

  AuthPageFrame* frame() const { return m_frame; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  // Whether the router can go back from here: the page was pushed (a link
  // that needs an account led here).
  bool canGoBack() const;
  void goBack();
  QWidget* wideContent();
  QWidget* narrowContent();
  QWidget* narrowFooter();

  void createTeam();
  void joinWithCode();
  void logIn();

  QPointer<AuthPageFrame> m_frame;
  bool m_wide = false;
  bool m_backShown = false;
};

}  // namespace qv::accounts
