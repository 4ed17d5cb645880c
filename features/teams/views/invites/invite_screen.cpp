/*
 * Runs the invite page as one form sheet that first collects how and as what someone joins, then
 * shows the issued invite in its place. Each render reduces the watched providers and the chosen
 * mode to a Shape, and replaces the sheet only when that Shape differs from the last one; busy
 * state and the submit button are refreshed in place. Submitting starts the issue and does not
 * wait for it: the outcome comes back through inviteProvider, as a held invite that changes the
 * Shape or as an error for the listener. Typed address and chosen role live in members, so they
 * survive a replaced sheet.
 */
#include "features/teams/views/invites/invite_screen.h"

#include <QEvent>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/teams/state/invite_links.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/team_role_offers.h"
#include "features/teams/views/invites/invite_code_card.h"
#include "features/teams/views/invites/invite_sharing.h"
#include "features/teams/views/members/role_chooser.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

namespace {

ui::ThemedText* paragraph(const QString& text, bool muted = true) {
  return new ui::ThemedText(text,
                            [muted](const core::AppTheme& theme) {
                              return muted ? theme.text.bodyMedium.withColor(theme.pav.muted) : theme.text.bodyMedium;
                            },
                            {.maxLines = 0});
}

QWidget* howItWorks() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(new ui::ThemedText(QStringLiteral("How it works"),
                                       [](const core::AppTheme& theme) { return theme.text.titleSmall; }));
  column->addWidget(paragraph(
      QStringLiteral("An emailed invite works once and shows up under Pending invites until claimed or cancelled. A "
                     "shareable code works up to 50 times over 14 days and can be cancelled at any point.")));
  return box;
}

}  // namespace

// The order of the checks matters: an invite held with an address is described by that address
// whatever the mode says, and only after that do the mode and then the absence of a code choose
// the text.
QString inviteDescription(InviteMode mode, const std::optional<IssuedInvite>& held) {
  if (held && held->email) {
    return QStringLiteral(
               "Invite emailed to %1. It's good for one join, within 14 days - cancel it any time from Pending "
               "invites.")
        .arg(*held->email);
  }
  if (mode == InviteMode::email) {
    return QStringLiteral(
        "We'll email them a one-time invite to join this team. It expires in 14 days and works once.");
  }
  if (!held) {
    return QStringLiteral(
        "Generate a code - anyone with it can join up to 50 times over 14 days. Cancel it any time from Pending "
        "invites; nobody's emailed.");
  }
  return QStringLiteral(
      "Works up to 50 times over 14 days - cancel it any time from Pending invites; nobody's emailed.");
}

InviteScreen::InviteScreen(QString teamId, QWidget* parent) : ConsumerWidget(parent), m_teamId(std::move(teamId)) {
  setObjectName(QStringLiteral("invite_screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The pills exist only while composing; rebuild clears both pointers, so this returns null once an
// invite is held.
ui::PavChoicePill* InviteScreen::modePill(InviteMode mode) const {
  return mode == InviteMode::email ? m_byEmail : m_byCode;
}

QString InviteScreen::description() const {
  return m_shape ? inviteDescription(m_shape->mode, m_shape->held) : QString();
}

void InviteScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A widget can be shown many times. Without this check each show would replace the running
  // subscription with a new one.
  if (m_errors.active()) return;
  m_errors = container().listen(
      inviteProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
}

bool InviteScreen::eventFilter(QObject* watched, QEvent* event) {
  // Crossing the wide breakpoint rebuilds the sheet's button.
  if (watched == m_sheet && event->type() == QEvent::Resize) {
    // Queued, so the sheet has finished handling the resize before its button is touched. With
    // this screen as the context object, Qt drops the call if the screen is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { refreshButton(); }, Qt::QueuedConnection);
  }
  return ConsumerWidget::eventFilter(watched, event);
}

// Runs again whenever a watched provider changes. Comparing Shapes keeps a change that only
// affects loading or the team's name from replacing the sheet, which would take the fields away
// from under the user.
void InviteScreen::render() {
  const auto invite = watch(inviteProvider);
  const auto team = watch(teamProvider(m_teamId));
  const auto membership = watch(myMembershipOnTeamProvider(m_teamId));
  // The last non-empty name is kept while the team reloads or fails; until one arrives the share
  // text uses the member's initial "the team".
  if (const Team* known = team.value(); known && !known->name.isEmpty()) m_teamName = known->name;
  const std::optional<TeamMember>* member = membership.value();
  // Two levels can be empty: the pointer is null while there is no value, and the optional inside
  // is empty when there is no membership. Both give no role, and inviteRolesFor decides what that
  // offers.
  const std::optional<TeamRole> myRole = member && *member ? std::optional((*member)->role) : std::nullopt;
  m_loading = invite.isLoading();
  const std::optional<IssuedInvite> held = invite.value() ? *invite.value() : std::nullopt;
  const Shape shape{.mode = m_mode, .held = held, .roles = inviteRolesFor(myRole)};
  // m_shape is empty before the first render, and an empty optional never equals a Shape, so the
  // first pass always builds the sheet.
  if (shape != m_shape) rebuild(shape);
  refreshButton();
}

void InviteScreen::setMode(InviteMode mode) {
  // The mode is part of the Shape, so the next render sees a difference and replaces the sheet
  // with the fields of the new mode.
  m_mode = mode;
  rebuildNow();
}

void InviteScreen::chooseRole(TeamRole role) {
  m_role = role;
  // The role is not part of the Shape, so the chooser is updated in place. There is no chooser
  // once an invite is held, but m_role still feeds the next one that is built.
  if (m_roles) m_roles->setChosen(role);
}

void InviteScreen::rebuild(const Shape& shape) {
  m_shape = shape;
  // These widgets belong to the sheet about to be dropped. Clearing all the pointers first means
  // that those the field builders below don't set read as null instead of pointing at widgets
  // awaiting deletion.
  m_byEmail = m_byCode = nullptr;
  m_email = nullptr;
  m_roles = nullptr;
  m_card = nullptr;
  m_followUp = nullptr;
  const bool email = shape.mode == InviteMode::email;
  std::vector<QWidget*> fields = shape.held ? issuedFields(*shape.held) : composingFields(shape);
  QString submitLabel = email ? QStringLiteral("Send invite") : QStringLiteral("Generate a code");
  // A held invite overrides the label by its own address, not by the mode: a mailed one has
  // nothing left to do, while a code is there to be copied. submit() branches on the same
  // condition, so keep the two in step.
  if (shape.held) submitLabel = shape.held->email ? QStringLiteral("Done") : QStringLiteral("Copy code");
  if (m_sheet) {
    // Later: the old sheet may be running the tap that led here.
    layout()->removeWidget(m_sheet);
    m_sheet->hide();
    m_sheet->deleteLater();
  }
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("Invite"),
                                  .fields = std::move(fields),
                                  .submitLabel = submitLabel,
                                  .onSubmit = [this] { submit(); },
                                  .heading = email ? QStringLiteral("Invite by email") : QStringLiteral("Share a code"),
                                  .onClose = [this] { close(); },
                                  .submitKey = QStringLiteral("invite_submit_button")},
                                 this);
  // The filter goes on each new sheet. Resizes of an old one still awaiting deletion are ignored,
  // since eventFilter compares against the current m_sheet.
  m_sheet->installEventFilter(this);
  layout()->addWidget(m_sheet);
}

// Builds the fields shown before anything is issued. Address and role are filled from the members,
// so going from email to code and back brings back what was typed and picked.
std::vector<QWidget*> InviteScreen::composingFields(const Shape& shape) {
  m_byEmail = new ui::PavChoicePill(QStringLiteral("By email"), shape.mode == InviteMode::email,
                                    [this] { setMode(InviteMode::email); });
  m_byCode = new ui::PavChoicePill(QStringLiteral("Share a code"), shape.mode == InviteMode::code,
                                   [this] { setMode(InviteMode::code); });
  std::vector<QWidget*> fields{new ui::PavWrap({m_byEmail, m_byCode}, 8)};
  fields.push_back(paragraph(inviteDescription(shape.mode, shape.held)));
  if (shape.mode == InviteMode::email) {
    m_email = new ui::PavTextField(QStringLiteral("Send to"), {.key = QStringLiteral("invite_email_field"),
                                                               .text = m_emailText,
                                                               .hint = QStringLiteral("sam@example.com"),
                                                               .keyboardType = ui::PavKeyboardType::emailAddress,
                                                               .onChanged =
                                                                   [this](const QString& text) {
                                                                     m_emailText = text;
                                                                     // Typing changes no provider and so causes no
                                                                     // render; the button has to be re-evaluated here or
                                                                     // it would stay as it was for the previous text.
                                                                     refreshButton();
                                                                   },
                                                               .autofocus = !m_focusedOnce});
    // Only the first email field takes the focus. Returning to the email mode later builds a new
    // field that leaves the focus alone.
    m_focusedOnce = true;
    fields.push_back(m_email);
  }
  m_roles =
      new RoleChooser(QStringLiteral("JOINS AS"), shape.roles, m_role, [this](TeamRole role) { chooseRole(role); });
  fields.push_back(m_roles);
  return fields;
}

std::vector<QWidget*> InviteScreen::issuedFields(const IssuedInvite& held) {
  std::vector<QWidget*> fields{paragraph(inviteDescription(m_mode, held))};
  m_card = new InviteCodeCard(held.code, !held.email);
  fields.push_back(m_card);
  // The button callbacks capture this copy because held refers into m_shape, which a later rebuild
  // overwrites.
  const QString code = held.code;
  if (m_mode == InviteMode::code) {
    m_followUp = new ui::PavButton(QStringLiteral("Share invite link"),
                                   [this, code] { shareInviteCode(this, code, m_teamName); },
                                   {.key = QStringLiteral("invite_share_button"),
                                    .icon = QStringLiteral("share"),
                                    .tier = ui::PavPillTier::outlined,
                                    .fullWidth = true});
  } else {
    m_followUp = new ui::PavButton(QStringLiteral("Copy code instead"),
                                   [this, code] { copyInviteCode(this, code, QStringLiteral("Code copied")); },
                                   {.key = QStringLiteral("invite_copy_instead_button"),
                                    .icon = QStringLiteral("content_copy"),
                                    .tier = ui::PavPillTier::outlined,
                                    .fullWidth = true});
  }
  fields.push_back(m_followUp);
  fields.push_back(howItWorks());
  return fields;
}

// The order matters: loading blocks everything, so a second tap can't issue twice; a held invite
// is always actionable because the button then means done or copy; only an unsent email invite
// depends on the typed text.
bool InviteScreen::canSubmit() const {
  if (m_loading) return false;
  if (m_shape && m_shape->held) return true;
  return m_mode == InviteMode::code || isValidEmail(m_emailText);
}

void InviteScreen::refreshButton() {
  // There is no sheet until the first render has built one, and calls can arrive from typing,
  // queued resizes and render alike.
  if (!m_sheet) return;
  m_sheet->setBusy(m_loading);
  m_sheet->setSubmitEnabled(canSubmit());
}

void InviteScreen::submit() {
  // The condition is checked again here, so the rule holds for any path that reaches the sheet's
  // onSubmit, not just an enabled button.
  if (!canSubmit() || !m_shape) return;
  if (const std::optional<IssuedInvite>& held = m_shape->held) {
    if (held->email) {
      close();
    } else {
      copyInviteCode(this, held->code, QStringLiteral("Code copied"));
    }
    return;
  }
  // A code never carries an address, whatever was typed before switching.
  const std::optional<QString> email =
      m_mode == InviteMode::email ? std::optional(m_emailText.trimmed()) : std::nullopt;
  auto controller = container().read(inviteProvider.notifier());
  // Nothing is read from the task. A success makes inviteProvider hold the invite, which render
  // turns into the issued fields; a failure reaches the listener set up in showEvent.
  async::spawn(controller->issueInvite(m_teamId, m_role, email), QStringLiteral("issue invite"));
}

void InviteScreen::close() {
  platform::router::Router* router = pageRouter(this);
  // A successful pop is enough. When there is nothing to go back to, as when the page was opened
  // directly by its address, the team's roster is opened instead.
  if (!router || router->pop()) return;
  router->goNamed(QStringLiteral("roster"), {{QStringLiteral("teamId"), m_teamId}});
}

platform::router::PageBuilder invitePage() {
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<InviteScreen>(state.pathParameter(QStringLiteral("teamId"))), .opaque = false};
  };
}

}  // namespace qv::teams
