/*
 * Lets a signed-in user redeem an invite code, and sends a signed-out one to register or log in
 * with a way back. render picks between the two by the current uid and rewires the same sheet's
 * submit button accordingly. submit only starts the join; the outcome comes back through the
 * subscription made in listen, which shows an error or moves on to the league. The typed text is
 * normalised by workingJoinCode wherever it is measured, sent or put into the return location.
 */
#include "features/leagues/views/admins/join_organization_screen.h"

#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/errors/snackbar_service.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/join_error_message.h"
#include "features/leagues/state/league_admin_controllers.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

// The least length, after trimming, at which a code is sent; render and submit both test against
// it.
constexpr int kShortestCode = 4;

}  // namespace

// " abcd2345 " becomes "ABCD2345". Spaces inside the code are kept and count towards its length.
QString workingJoinCode(const QString& typed) { return typed.trimmed().toUpper(); }

// "ABCD2345" gives /organizations/join?code=ABCD2345, and an empty code gives the bare path. The
// code is typed by hand, so it is percent-encoded: a space inside it becomes %20.
QString joinOrganizationLocation(const QString& code) {
  QString location = QStringLiteral("/organizations/join");
  if (code.isEmpty()) return location;
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("code"), code);
  return location + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

JoinOrganizationScreen::JoinOrganizationScreen(QString code, QWidget* parent) : ConsumerWidget(parent) {
  setObjectName(QStringLiteral("join_organization_screen"));
  auto* intro = leagueText(QStringLiteral("Enter the code a league admin sent you. Joining gives you admin access to "
                                          "that league - not to any single team."),
                           {.size = 14, .color = mutedColor, .maxLines = 4});
  m_field = new ui::PavTextField(QStringLiteral("Invite code"), {.key = QStringLiteral("join_organization_code"),
                                                                 .text = code,
                                                                 .hint = QStringLiteral("ABCD2345"),
                                                                 .scale = ui::PavFieldScale::display,
                                                                 .onChanged = [this](const QString&) { rebuildNow(); },
                                                                 .capitalization = ui::PavCapitalization::characters});
  m_login = new ui::PavTextButton(QStringLiteral("I already have an account - log in"),
                                  [this] { goWithReturn(QStringLiteral("login")); });
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("Leagues"),
                                  .fields = {intro, m_field, m_login},
                                  .submitLabel = QStringLiteral("Join"),
                                  .busyLabel = QStringLiteral("Joining"),
                                  .heading = QStringLiteral("Join a league"),
                                  .onClose = [this] { close(); },
                                  .submitKey = QStringLiteral("join_organization_submit")},
                                 this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
}

// Called from each render, so the guard keeps it to one subscription; without it one failure would
// raise several snackbars.
void JoinOrganizationScreen::listen() {
  if (m_watch) return;
  m_watch = container().listen(joinOrganizationProvider, [this](const auto*, const auto& next) {
    if (next.hasError()) {
      // An error state that is refreshing belongs to an attempt still under way, so it isn't
      // announced.
      if (next.isRefreshing()) return;
      core::showSnackbar(container(), this, core::errorSnackbarMessage(joinErrorMessage(next.error()->exception)));
      return;
    }
    // Two layers are unwrapped here: whether the state holds a value, and whether that value holds
    // a league id. Only with both is there somewhere to go.
    if (next.isLoading() || !next.value() || !*next.value()) return;
    if (platform::router::Router* router = platform::router::routerOf(this)) {
      router->goNamed(QStringLiteral("league"), {{QStringLiteral("orgId"), **next.value()}});
    }
  });
}

void JoinOrganizationScreen::render() {
  listen();
  // Read before m_signedIn is overwritten. The field takes focus only on the change to signed in,
  // which includes a first render with a user present, and later rebuilds don't pull focus back.
  const bool wasSignedIn = m_signedIn;
  m_signedIn = watch(accounts::currentUidProvider).has_value();
  if (m_signedIn && !wasSignedIn) m_field->setFocus();
  m_login->setVisible(!m_signedIn);
  const bool running = watch(joinOrganizationProvider).isLoading();
  // Signed out, the button leads to registration whatever the field holds, so the busy state and
  // the length check of the signed-in case are both reset.
  if (!m_signedIn) {
    m_sheet->setBusy(false);
    m_sheet->setSubmitEnabled(true);
    m_sheet->setSubmit(QStringLiteral("Create an account"), [this] { goWithReturn(QStringLiteral("register")); });
    return;
  }
  m_sheet->setSubmit(QStringLiteral("Join"), [this] { submit(); });
  m_sheet->setBusy(running);
  // "abc" leaves the button disabled and "abcd" enables it; the field's onChanged rebuilds on each
  // edit to keep this current.
  m_sheet->setSubmitEnabled(workingJoinCode(m_field->text()).size() >= kShortestCode);
}

void JoinOrganizationScreen::submit() {
  const QString code = workingJoinCode(m_field->text());
  // Repeats render's check, so a short code is refused here however submit was reached.
  if (code.size() < kShortestCode) return;
  platform::async::spawn(container().read(joinOrganizationProvider.notifier())->join(code),
                         QStringLiteral("join league"));
}

void JoinOrganizationScreen::goWithReturn(const QString& route) {
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router) return;
  // The whole location of this screen travels as the redirect parameter, code included, so the
  // user needn't type it again. With an empty field it is just the path.
  router->goNamed(route, {},
                  {{QStringLiteral("redirect"), joinOrganizationLocation(workingJoinCode(m_field->text()))}});
}

void JoinOrganizationScreen::close() {
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router) return;
  // With no page to go back to, the screen picks a landing page by whether someone is signed in.
  if (router->canPop()) {
    router->pop();
    return;
  }
  router->goNamed(m_signedIn ? QStringLiteral("teams") : QStringLiteral("welcome"));
}

}  // namespace qv::leagues
