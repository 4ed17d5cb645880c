/*
 * Draws a small form that sends a league-admin invite and then shows the code that came back.
 * render watches orgAdminActionsProvider, whose notifier submit calls, so the button's label and
 * action follow a request from start to end. A returned code lands in m_code, and the next render
 * builds the code text and its copy button from it. The field and the submit button are built once
 * in the constructor, while the code area is emptied and refilled on each render.
 */
#include "features/leagues/views/admins/invite_admin_panel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/state/league_admin_controllers.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;

bool running(const platform::state::AsyncValue<platform::state::Empty>& state) { return state.isLoading(); }

}  // namespace

InviteAdminPanel::InviteAdminPanel(QString orgId, QWidget* parent) : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("invite_admin_panel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(new ui::PavSectionHeader(QStringLiteral("Invite an admin")));
  layout->addWidget(leagueText(QStringLiteral("Creates a league-admin invite and emails it to them. The code is also "
                                              "shown here if you need to send it yourself."),
                               {.size = 13, .color = mutedColor, .maxLines = 4}));
  // Each edit asks for a rebuild, because the submit button's action depends on the text.
  m_email = new ui::PavTextField(QStringLiteral("Email"), {.key = QStringLiteral("org_admin_invite_email_field"),
                                                           .hint = QStringLiteral("coach@example.com"),
                                                           .keyboardType = ui::PavKeyboardType::emailAddress,
                                                           .onChanged = [this](const QString&) { rebuildNow(); }});
  layout->addWidget(m_email);
  m_submit =
      new ui::PavButton(QStringLiteral("Create invite"), {},
                        {.key = QStringLiteral("org_admin_invite_submit_button"), .height = 42, .fullWidth = true});
  layout->addWidget(m_submit);
  auto* codeArea = new QWidget;
  m_codeBox = new QVBoxLayout(codeArea);
  m_codeBox->setContentsMargins(0, 12, 0, 0);
  m_codeBox->setSpacing(10);
  layout->addWidget(codeArea);
}

bool InviteAdminPanel::canSubmit() const { return m_email->text().trimmed().contains(u'@'); }

void InviteAdminPanel::render() {
  const auto state = watch(orgAdminActionsProvider);
  const bool busy = running(state);
  m_submit->setLabel(busy ? QStringLiteral("Working…") : QStringLiteral("Create invite"));
  // While a call runs, or while the text has no @, the button gets an empty function and so has no
  // invite to start.
  m_submit->setAction(!busy && canSubmit() ? std::function<void()>([this] { submit(); }) : std::function<void()>());

  core::ui::clearLayout(m_codeBox);
  // m_code is only ever replaced by a newer code, so an invite that yields none leaves the earlier
  // one on show.
  if (!m_code) return;
  m_codeBox->addWidget(new ui::PavSectionHeader(QStringLiteral("Invite code")));
  auto* code = new SelectableLeagueCode(*m_code, 28);
  code->setObjectName(QStringLiteral("org_admin_invite_code_text"));
  m_codeBox->addWidget(code);
  m_codeBox->addWidget(new ui::PavButton(
      QStringLiteral("Copy code"), [this] { copyCode(); },
      {.icon = QStringLiteral("content_copy"), .tier = ui::PavPillTier::outlined, .height = 38, .fullWidth = true}));
}

void InviteAdminPanel::submit() {
  if (!canSubmit()) return;
  const std::shared_ptr<OrgAdminActions> actions = container().read(orgAdminActionsProvider.notifier());
  const QString email = m_email->text().trimmed();
  // The lambda captures nothing on purpose: parameters are copied into the coroutine frame,
  // whereas captures would live in the closure, which is gone once this statement ends and the
  // coroutine may still be suspended.
  async::spawn(
      [](platform::state::FlowAnchor anchor, std::shared_ptr<OrgAdminActions> actions, QString email, QString orgId,
         InviteAdminPanel* panel) -> async::Task<> {
        async::Task<std::optional<QString>> inviting = actions->inviteAdmin(email, orgId);
        const std::optional<QString> code = co_await inviting;
        // panel is a raw pointer, so the anchor is tested after the await and before panel is
        // first used. Without a code the typed address stays in the field for another try.
        if (!code || !anchor) co_return;
        panel->m_code = code;
        panel->m_email->setText(QString());
        // m_code is a plain member that no provider announces, so showing it takes an explicit
        // rebuild.
        panel->rebuildNow();
      }(platform::state::FlowAnchor(this), actions, email, m_orgId, this),
      QStringLiteral("invite admin"));
}

void InviteAdminPanel::copyCode() {
  if (!m_code) return;
  QGuiApplication::clipboard()->setText(*m_code);
  core::showSnackbar(container(), this, {QStringLiteral("Code copied."), core::SnackBarType::success});
}

}  // namespace qv::leagues
