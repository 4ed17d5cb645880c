#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/teams/models/team_enums.h"
#include "features/teams/models/team_role.h"
#include "features/teams/state/invite_controller.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavChoicePill;
class PavFormSheet;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::teams {

class InviteCodeCard;
class RoleChooser;

// The explanation line of the invite screen, by the held invite and mode.
QString inviteDescription(InviteMode mode, const std::optional<IssuedInvite>& held);

// Bringing someone onto the team: by e-mail (a one-time invite mailed to
// them) or as a shareable code, in a role the inviter may offer; once
// issued, the code with its follow-up actions.
class InviteScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit InviteScreen(QString teamId, QWidget* parent = nullptr);

  core::ui::PavFormSheet* sheet() const { return m_sheet; }
  InviteMode mode() const { return m_mode; }
  TeamRole chosenRole() const { return m_role; }
  // Null where the current state does not show them.
  core::ui::PavChoicePill* modePill(InviteMode mode) const;
  core::ui::PavTextField* emailField() const { return m_email; }
  RoleChooser* roleChooser() const { return m_roles; }
  InviteCodeCard* codeCard() const { return m_card; }
  // "Share invite link" or "Copy code instead" once a code is held.
  core::ui::PavButton* followUpButton() const { return m_followUp; }
  QString description() const;

  void setMode(InviteMode mode);
  void chooseRole(TeamRole role);

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shape {
    InviteMode mode;
    std::optional<IssuedInvite> held;
    QList<TeamRole> roles;
    bool operator==(const Shape&) const = default;
  };
  void rebuild(const Shape& shape);
  std::vector<QWidget*> composingFields(const Shape& shape);
  std::vector<QWidget*> issuedFields(const IssuedInvite& held);
  bool canSubmit() const;
  void refreshButton();
  void submit();
  void close();

  QString m_teamId;
  QString m_teamName = QStringLiteral("the team");
  InviteMode m_mode = InviteMode::email;
  TeamRole m_role = TeamRole::player;
  QString m_emailText;
  bool m_loading = false;
  bool m_focusedOnce = false;
  std::optional<Shape> m_shape;
  core::ui::PavFormSheet* m_sheet = nullptr;
  core::ui::PavChoicePill* m_byEmail = nullptr;
  core::ui::PavChoicePill* m_byCode = nullptr;
  core::ui::PavTextField* m_email = nullptr;
  RoleChooser* m_roles = nullptr;
  InviteCodeCard* m_card = nullptr;
  core::ui::PavButton* m_followUp = nullptr;
  QWidget* m_description = nullptr;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<IssuedInvite>>> m_errors;
};

// The page of "/teams/:teamId/invite".
platform::router::PageBuilder invitePage();

}  // namespace qv::teams
