/*
 * Draws one announcement as a card and lets those who may manage it edit or delete a draft. The
 * constructor builds title, message and draft buttons once from the card's own copy of the
 * announcement, while render() refills just the header when the league's name, colour or logo
 * changes. Delete runs from confirmDelete() into a coroutine that asks first and then calls the
 * league's announcement controller. The card does not remove itself; that is left to the list that
 * holds it.
 */
#include "features/leagues/views/announcements/announcement_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/org_announcement_controller.h"
#include "features/leagues/views/league_avatar.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;
namespace ui = core::ui;

QColor draftColor(const core::AppTheme& theme) { return theme.pav.duesDue; }

async::Task<> deleteFlow(state::FlowAnchor anchor, QString orgId, QString announcementId) {
  const std::shared_ptr<OrgAnnouncementController> controller =
      anchor.container().read(orgAnnouncementProvider(orgId).notifier());
  // The card watches only the organization provider, so the anchor keeps the announcement provider
  // listened to across the waits below; its state is read again at the end.
  anchor.keepListened(orgAnnouncementProvider(orgId));
  async::Task<bool> asking = ui::showConfirmSheet(
      anchor.owner(), {.title = QStringLiteral("Delete this draft?"),
                       .body = QStringLiteral("It never went out, so nothing is lost except the draft itself."),
                       .confirmLabel = QStringLiteral("Delete"),
                       .tier = ui::PavConfirmTier::destructive});
  const bool confirmed = co_await std::move(asking);
  // The card may be gone by the time the sheet closes, so a confirmed delete still stops here if
  // the anchor no longer holds.
  if (!confirmed || !anchor) co_return;
  // The task carries no result, so success or failure is read afterwards from the controller's
  // state.
  async::Task<> deleting = controller->deleteDraft(announcementId);
  co_await deleting;
  // A draft deleted shows nothing: its card leaves the list.
  if (anchor) core::showErrorToUser(controller->state(), anchor.owner(), anchor.container());
}

}  // namespace

// The header layout is created empty here and filled by the first render().
AnnouncementCard::AnnouncementCard(QString orgId, OrgAnnouncement announcement, bool mayManage,
                                   std::function<void()> edit, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_announcement(std::move(announcement)) {
  setObjectName(QStringLiteral("announcement_card"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->setSpacing(8);
  m_header = new QHBoxLayout;
  m_header->setSpacing(8);
  layout->addLayout(m_header);
  ui::ThemedText* title = leagueText(m_announcement.title, {.size = 17, .weight = 700, .maxLines = 0});
  title->setObjectName(QStringLiteral("announcement_title"));
  layout->addWidget(title);
  ui::ThemedText* body = leagueText(m_announcement.body, {.size = 14, .maxLines = 0});
  body->setObjectName(QStringLiteral("announcement_body"));
  layout->addWidget(body);
  const bool draft = m_announcement.status == OrgAnnouncementStatus::draft;
  // Only a draft shown to someone who may manage it gets the row of buttons; other cards end with
  // the message.
  if (!draft || !mayManage) return;
  auto* actions = new QHBoxLayout;
  actions->setSpacing(4);
  if (edit) {
    actions->addWidget(new ui::PavTextButton(
        QStringLiteral("Edit"), std::move(edit),
        {.key = QStringLiteral("announcement_edit"), .color = accentColor, .height = 36, .padding = 0}));
    actions->addSpacing(12);
  }
  // A draft without an id has nothing the controller could delete, so it gets no Delete button.
  if (m_announcement.id) {
    actions->addWidget(new ui::PavTextButton(
        QStringLiteral("Delete"), [this] { confirmDelete(); },
        {.key = QStringLiteral("announcement_delete"), .color = dangerColor, .height = 36, .padding = 0}));
  }
  actions->addStretch(1);
  layout->addLayout(actions);
}

void AnnouncementCard::render() {
  const auto league = watch(organizationProvider(m_orgId));
  const Organization* shown = league.value();
  // Joins what the header shows of the league into one text to compare, such as "North|#112233|"
  // for a league without a logo. It stays empty while the league is unknown. The announcement is
  // not part of it, since the card never changes its copy.
  const std::optional<QString> key =
      shown ? std::optional(shown->name + u'|' + shown->colorHex + u'|' + shown->logoUrl.value_or(QString()))
            : std::nullopt;
  // The count matters on the first pass: with the league still unknown, the key and m_shownLeague
  // are both empty and so equal, and without the count the header would stay blank.
  if (key == m_shownLeague && m_header->count() > 0) return;
  m_shownLeague = key;
  core::ui::clearLayout(m_header);
  if (shown) m_header->addWidget(new LeagueAvatar(shown->name, shown->colorHex, shown->logoUrl, 24, 7));
  // Until the league is known, the header shows the word "League" and no avatar.
  m_header->addWidget(leagueText(shown ? shown->name : QStringLiteral("League"), {.size = 13, .weight = 600}));
  if (m_announcement.status == OrgAnnouncementStatus::draft) {
    ui::ThemedText* draft = leagueText(QStringLiteral("DRAFT"), {.size = 10, .color = draftColor, .mono = true});
    draft->setObjectName(QStringLiteral("announcement_draft_label"));
    m_header->addWidget(draft);
  }
  m_header->addStretch(1);
  // A draft has not gone out, so without a sent date the day it was created is shown.
  m_header->addWidget(leagueText(core::formatMonthDayUpper(m_announcement.sentAt.value_or(m_announcement.createdAt)),
                                 {.size = 10.5, .color = mutedColor, .mono = true}));
}

void AnnouncementCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = core::onSurfaceColor(this);
  // At 4% opacity the colour is a faint tint over whatever lies behind the card. It is looked up
  // on each paint, so a repaint picks up the current theme.
  fill.setAlphaF(0.04);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(rect(), 14, 14);
}

void AnnouncementCard::confirmDelete() {
  // Guards the dereference below, whoever calls this.
  if (!m_announcement.id) return;
  async::spawn(deleteFlow(state::FlowAnchor(this), m_orgId, *m_announcement.id), QStringLiteral("delete draft"));
}

}  // namespace qv::leagues
