#pragma once

#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::leagues {

// Invites another admin of the league by e-mail and shows the last code
// received; the field's text and the code live as long as the panel.
class InviteAdminPanel : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit InviteAdminPanel(QString orgId, QWidget* parent = nullptr);

  std::optional<QString> shownCode() const { return m_code; }

 protected:
  void render() override;

 private:
  bool canSubmit() const;
  void submit();
  void copyCode();

  QString m_orgId;
  std::optional<QString> m_code;
  core::ui::PavTextField* m_email;
  core::ui::PavButton* m_submit;
  QVBoxLayout* m_codeBox;
};

}  // namespace qv::leagues
