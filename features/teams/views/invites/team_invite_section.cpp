/*
 * Builds the roster invite block and keeps its code box in step with the invite state. The
 * constructor lays out the lasting parts once and leaves m_boxSlot empty; render() later fills
 * that slot. The code shown comes from the invite held under inviteProvider or, without one, from
 * the team's pending invites. A new box is built only when the code differs from the last one
 * shown, and codeBox() then also replaces the copy and share buttons, whose actions carry the code
 * they were built with.
 */
#include "features/teams/views/invites/team_invite_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/teams/state/invite_controller.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/invites/invite_sharing.h"
#include "features/teams/views/pending_invites/pending_invites_list.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

// The outlined, rounded box around the code and its buttons.
class CodeBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // A pen one pixel wide is centred on its path, so the rectangle is inset by half a pixel to keep
  // the stroke inside the widget. In a box 200 wide the left edge runs along x = 0.5 and covers 0
  // to 1; the right one runs along 199.5.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(core::pavThemeOf(this).ruleStrong, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

}  // namespace

TeamInviteSection::TeamInviteSection(QString teamId, QString teamName, bool embedded, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_teamName(std::move(teamName)),
      m_embedded(embedded),
      m_boxSlot(new QWidget) {
  setObjectName(QStringLiteral("team_invite_section"));
  auto* slot = new QVBoxLayout(m_boxSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  // The router is looked up at the tap, not at construction, when this widget may not be in a page
  // yet. Without a router the tap does nothing.
  const auto openInvite = [this] {
    if (platform::router::Router* router = pageRouter(this))
      router->pushNamed(QStringLiteral("invite"), {{QStringLiteral("teamId"), m_teamId}});
  };
  m_invite = embedded ? new ui::PavButton(QStringLiteral("Invite players"), openInvite,
                                          {.key = QStringLiteral("team_invite_button"),
                                           .icon = QStringLiteral("person_add"),
                                           .tier = ui::PavPillTier::outlined,
                                           .height = 40})
                      : new ui::PavButton(QStringLiteral("Invite"), openInvite,
                                          {.key = QStringLiteral("team_invite_button"), .height = 40});
  m_pending = new ui::PavTextButton(
      QStringLiteral("View pending invites"), [this] { showPendingInvitesSheet(this, m_teamId); },
      {.key = QStringLiteral("team_pending_invites_button"), .alignment = ui::PavContentAlignment::start});
  // The row has no parent here; it gets one from the column below when embedded, or is handed to
  // the settings group otherwise. It brings m_boxSlot and the invite button with it.
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  line->addWidget(m_boxSlot, 1);
  line->addWidget(m_invite);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (embedded) {
    column->addWidget(new ui::PavSectionHeader(QStringLiteral("Roster")));
    column->addWidget(new ui::ThemedText(
        QStringLiteral("Invite players and coaches by email, or share a code that adds anyone who has it."),
        [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }, {.maxLines = 0}));
    column->addWidget(row);
    column->addWidget(m_pending);
  } else {
    column->addWidget(new ui::PavSettingsGroup(QStringLiteral("Roster"), {row, m_pending}));
  }
}

// The team's newest shareable player code still open, for a section opened
// after the code was made (the held invite is only this session's).
std::optional<QString> TeamInviteSection::openPlayerCode() {
  const auto invites = watch(teamPendingInvitesProvider(m_teamId));
  // No list yet counts as no code, so the box shows its placeholder until a later render finds
  // one.
  if (!invites.value()) return std::nullopt;
  // Taken once, so that the whole list is judged against the same moment.
  const core::DateTime now = accounts::nowOn(*read(accounts::clockProvider));
  for (const TeamPendingInvite& invite : *invites.value()) {
    // An invite without an expiry stays open until it is claimed. The comparison is strict: one
    // that expires at 12:00 is no longer open at 12:00 sharp.
    const bool open = !invite.claimed && (!invite.expiresAt || *invite.expiresAt > now);
    // An invite with an email is meant for one person and one for another role would not add a
    // player, so both are passed over. The first match wins and nothing is sorted here: that it is
    // the newest depends on the order the provider delivers.
    if (open && !invite.email && invite.role == TeamRole::player) return invite.code;
  }
  return std::nullopt;
}

void TeamInviteSection::render() {
  const auto invite = watch(inviteProvider);
  // There are two levels of absence: a null pointer means the provider has no value, an empty
  // optional inside it means no invite is held. Both must be ruled out before the code is read.
  const std::optional<IssuedInvite>* held = invite.value();
  // openPlayerCode() runs only when no invite is held, so the pending list is not consulted while
  // the controller has a code.
  const std::optional<QString> code = held && *held ? std::optional((*held)->code) : openPlayerCode();
  // A render with an unchanged code keeps the present box, and so the buttons that copyButton()
  // and shareButton() return. The flag is needed for the first pass: with no code, both sides are
  // empty and equal, and without it the placeholder would not be built.
  if (m_rendered && code == m_heldCode) return;
  m_rendered = true;
  m_heldCode = code;
  QLayout* slot = m_boxSlot->layout();
  // The old box has to leave the slot first, or the new one would be stacked beneath it.
  core::ui::clearLayout(slot);
  slot->addWidget(codeBox(code.value_or(QStringLiteral("No code yet")), code.has_value()));
}

QWidget* TeamInviteSection::codeBox(const QString& code, bool held) {
  m_shownCode = code;
  // The earlier buttons belong to the box being replaced. Clearing both pointers before the early
  // return below is what makes the accessors null while there is no code.
  m_copy = m_share = nullptr;
  auto* box = new CodeBox;
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(14, 4, 6, 4);
  line->setSpacing(4);
  line->addWidget(new ui::ThemedText(code,
                                     [held](const core::AppTheme& theme) {
                                       const double size = held ? 16 : 12;
                                       core::TextStyle style = theme.pav.mono.withSize(size).withWeight(700);
                                       // Spacing grows with the type size: 0.18 * 16 = 2.88 for a
                                       // code, 0.18 * 12 = 2.16 for the placeholder.
                                       style.letterSpacing = 0.18 * size;
                                       return held ? style.withColor(theme.scheme.onSurface)
                                                   : style.withColor(theme.pav.muted);
                                     }),
                  1);
  if (!held) {
    // Matches the box with buttons, 32 plus margins of 4 above and below, so the row keeps its
    // height when a code arrives.
    box->setMinimumHeight(40);
    return box;
  }
  // The code is captured by value because the parameter may refer to a temporary, as it does when
  // render() passes the result of value_or().
  m_copy = new ui::PavIconButton(QStringLiteral("content_copy"),
                                 [this, code] { copyInviteCode(this, code, QStringLiteral("Invite code copied")); },
                                 {.size = 32, .iconSize = 18, .tooltip = QStringLiteral("Copy code")});
  m_share = new ui::PavIconButton(QStringLiteral("share"), [this, code] { shareInviteCode(this, code, m_teamName); },
                                  {.size = 32, .iconSize = 18, .tooltip = QStringLiteral("Share invite link")});
  line->addWidget(m_copy);
  line->addWidget(m_share);
  return box;
}

}  // namespace qv::teams
