#pragma once

#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavTextButton;
}

namespace qv::accounts {

// "Delete account": asks first, then deletes through the server, confirming
// the person's identity when the server wants a recent sign-in. Does
// nothing while a deletion runs; failures go through the error path.
class DeleteAccountButton : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit DeleteAccountButton(QWidget* parent = nullptr);

  core::ui::PavTextButton* button() const { return m_button; }  // made on the first render

 protected:
  void render() override;
  bool event(QEvent* event) override;

 private:
  void makeButton();

  core::ui::PavTextButton* m_button = nullptr;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<bool>>> m_errors;
};

}  // namespace qv::accounts
