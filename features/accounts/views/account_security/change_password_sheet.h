#pragma once

#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::accounts {

// A current password and a new one of at least 8 characters, as typed.
bool canSavePassword(const QString& currentPassword, const QString& newPassword);

// Changes the password after re-authenticating with the current one; closes
// once the change went through, stays open with its inputs after a failure.
class ChangePasswordSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit ChangePasswordSheet(QWidget* parent = nullptr);

  core::ui::PavTextField* currentField() const { return m_current; }
  core::ui::PavTextField* newField() const { return m_new; }
  core::ui::PavButton* button() const { return m_button; }

 protected:
  void render() override;

 private:
  bool canSave() const;
  void submit();

  core::ui::PavTextField* m_current;
  core::ui::PavTextField* m_new;
  core::ui::PavButton* m_button;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<bool>>> m_outcome;
};

}  // namespace qv::accounts
