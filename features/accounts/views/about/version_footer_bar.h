#pragma once

#include "features/accounts/views/about/update_hooks.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::accounts {

// The wide app settings page's footer: product, version and update state,
// then the Terms, Privacy and Help links, under a rule.
class VersionFooterBar : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit VersionFooterBar(UpdateHooks hooks, QWidget* parent = nullptr);

  core::ui::ThemedText* text() const { return m_text; }

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void open(const QString& path);

  UpdateHooks m_hooks;
  core::ui::ThemedText* m_text;
};

}  // namespace qv::accounts
