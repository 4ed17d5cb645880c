#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavFormSheet;
class PavTextButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::leagues {

// The code as it is redeemed: trimmed and in capitals.
QString workingJoinCode(const QString& typed);
// /organizations/join, with the working code as `code` when there is one.
QString joinOrganizationLocation(const QString& code);

// Where a person redeems a league admin code; signed out, it sends them to
// sign up or log in and back here with the code.
class JoinOrganizationScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit JoinOrganizationScreen(QString code, QWidget* parent = nullptr);

 protected:
  void render() override;

 private:
  void listen();
  void submit();
  void goWithReturn(const QString& route);
  void close();

  bool m_signedIn = false;
  core::ui::PavFormSheet* m_sheet;
  core::ui::PavTextField* m_field;
  core::ui::PavTextButton* m_login;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>> m_watch;
};

}  // namespace qv::leagues
