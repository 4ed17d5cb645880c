#pragma once

#include "features/accounts/views/about/update_hooks.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavEyebrow;
}

namespace qv::accounts {

class AccountSection;
class AppearanceSection;

// The app settings: only the appearance on the narrow page; embedded in the
// wide settings screen, a header with the user, the appearance beside the
// account actions, and the version footer.
class AppSettingsView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  AppSettingsView(bool embedded, UpdateHooks hooks, QWidget* parent = nullptr);

  AppearanceSection* appearance() const { return m_appearance; }
  AccountSection* account() const { return m_account; }        // null unless embedded
  core::ui::PavEyebrow* eyebrow() const { return m_eyebrow; }  // null unless embedded

 protected:
  void render() override;

 private:
  bool m_embedded;
  AppearanceSection* m_appearance;
  AccountSection* m_account = nullptr;
  QWidget* m_header = nullptr;
  core::ui::PavEyebrow* m_eyebrow = nullptr;
};

// The "app-settings" route's page.
QWidget* makeAppSettingsScreen(UpdateHooks hooks);

}  // namespace qv::accounts
