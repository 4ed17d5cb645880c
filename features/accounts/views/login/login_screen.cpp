/*
 * Shows the e-mail and password form, and swaps it for the age gate while an account setup waits
 * for an age. The constructor makes the controls, the first render lays them out in a frame, and
 * each render copies the login controller's loading state into m_busy. Typing and rendering both
 * end in refresh, which works out the buttons from the text and m_busy. Presses hand their work to
 * the login controller as spawned tasks. The outcome comes back through the watched providers and
 * the error listener, not as a return value.
 */
#include "features/accounts/views/login/login_screen.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/services/startup_providers.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "features/accounts/models/reset_redirect.h"
#include "features/accounts/state/login_controller.h"
#include "features/accounts/state/pending_account_setup.h"
#include "features/accounts/views/local_sign_in/debug_sign_in_sheet.h"
#include "features/accounts/views/register/age_gate_view.h"
#include "features/accounts/views/sign_in/auth_footer_prompt.h"
#include "features/accounts/views/sign_in/auth_page_frame.h"
#include "features/accounts/views/sign_in/password_visibility_toggle.h"
#include "features/accounts/views/sign_in/provider_sign_in_buttons.h"
#include "features/accounts/views/sign_in/sign_in_texts.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::accounts {

namespace {

using core::ui::PavInputAction;
using core::ui::PavTextButton;
using core::ui::PavTextField;

// Shared by the form's frame and the age gate's, so the line stays the same when one replaces the
// other.
const QString kEyebrow = QStringLiteral("QUORVALE");

// A Qt layout starts with the style's own margins and spacing. With both at zero, the addSpacing
// figures are the only gaps in a column.
QVBoxLayout* bareColumn(QWidget* holder) {
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

// The sheet is shown before the first wait; the page is not touched after it.
platform::async::Task<> presentDebugSheet(QWidget* context) {
  core::ui::SheetContentBuilder builder = [] { return new DebugSignInSheet; };
  // Narrow, the list would fill the window: a sheet over it, not a page.
  platform::async::Task<std::optional<QVariant>> showing =
      core::ui::showAdaptiveSheet(context, std::move(builder), {.maxHeightFraction = 0.88});
  // The wait keeps the spawned task going until the sheet is done; the value the sheet closes with
  // is dropped.
  co_await showing;
}

}  // namespace

LoginScreen::LoginScreen(QWidget* parent)
    : ConsumerWidget(parent),
      m_email(new PavTextField(QStringLiteral("Email"),
                               {.key = QStringLiteral("login_email_field"),
                                .keyboardType = core::ui::PavKeyboardType::emailAddress,
                                .inputAction = PavInputAction::next},
                               this)),
      m_password(nullptr),
      m_toggle(new PasswordVisibilityToggle(
          true, [this](bool hidden) { setPasswordHidden(hidden); }, this)),
      m_submit(new core::ui::PavButton(QStringLiteral("Log in"), {},
                                       {.key = QStringLiteral("login_submit_button"), .fullWidth = true}, this)),
      m_forgot(new PavTextButton(
          QStringLiteral("Forgot your password?"), [this] { forgotPassword(); },
          {.key = QStringLiteral("login_forgot_button"), .fullWidth = true}, this)),
      m_pages(new QStackedLayout) {
  // The fields are ours from the start: the form adopts them on the first
  // render, which a page built beneath another may never have.
  setObjectName(QStringLiteral("login_screen"));
  // Made here and not in the initialiser list: members are initialised in the order the header
  // declares them, m_password before m_toggle, and this field needs the finished toggle as its
  // trailing widget.
  m_password = new PavTextField(QStringLiteral("Password"),
                                {.key = QStringLiteral("login_password_field"),
                                 .obscured = true,
                                 .trailing = m_toggle,
                                 .inputAction = PavInputAction::done,
                                 .onSubmitted = [this](const QString&) { submit(); }},
                                this);
  // canSubmit reads both fields, so a change in either has to bring the submit button up to date.
  for (PavTextField* field : {m_email, m_password})
    connect(field, &PavTextField::textChanged, this, [this] { refresh(); });
  auto* outer = bareColumn(this);
  // m_pages was made without a parent. Adding it to the screen's own layout hands it over, and
  // frames added to it later become children of the screen.
  outer->addLayout(m_pages);
}

// Moves the controls made in the constructor into a new column, which takes them over from the
// screen. Each control can stand in one place only, so this runs once, from the first render.
QWidget* LoginScreen::form() {
  auto* content = new QWidget;
  QVBoxLayout* column = bareColumn(content);
  // Both headings go into the column and showWideHeading hides one. A hidden widget takes no room
  // in a Qt layout, so the same 36 pixels follow whichever is visible.
  m_wideHeading = signInHeading(QStringLiteral("Log in"), {.size = 27});
  m_narrowHeading = new QWidget;
  QVBoxLayout* narrow = bareColumn(m_narrowHeading);
  narrow->addWidget(signInHeading(QStringLiteral("Who's in this week?"), {.size = 34}));
  narrow->addSpacing(12);
  narrow->addWidget(signInLead(QStringLiteral("Sign in to see your team's schedule, chat, and dues.")));
  column->addWidget(m_wideHeading);
  column->addWidget(m_narrowHeading);
  column->addSpacing(36);
  column->addWidget(new ProviderSignInButtons);
  column->addWidget(m_email);
  column->addSpacing(28);
  column->addWidget(m_password);
  column->addSpacing(34);
  column->addWidget(m_submit);
  column->addSpacing(6);
  column->addWidget(m_forgot);
  column->addSpacing(22);
  // A read and not a watch, since the form is built only once. In another environment m_guest and
  // m_debug stay null, so code that uses them has to test for that.
  if (read(core::environmentProvider) == core::AppEnvironment::local) column->addWidget(shortcuts());
  return content;
}

// The guest button starts without an action because refresh gives and takes it with m_busy. The
// debug button has a fixed one and stays usable while a sign-in runs.
QWidget* LoginScreen::shortcuts() {
  auto* holder = new QWidget;
  QVBoxLayout* column = bareColumn(holder);
  const auto faint = [](const core::AppTheme& theme) { return theme.pav.faint; };
  m_guest = new PavTextButton(QStringLiteral("Continue as a guest"), {},
                              {.key = QStringLiteral("login_guest_button"), .color = faint, .fullWidth = true});
  m_debug = new PavTextButton(QStringLiteral("Debug: sign in as teammate"), [this] { openDebugSheet(); },
                              {.key = QStringLiteral("login_debug_button"), .color = faint, .fullWidth = true});
  column->addWidget(m_guest);
  column->addSpacing(4);
  column->addWidget(m_debug);
  return holder;
}

void LoginScreen::render() {
  if (!m_built) {
    // The environment comes from the container, so the form is built on
    // the first render, under it.
    m_built = true;
    m_formFrame = new AuthPageFrame(
        form(), {.split = true,
                 .eyebrow = kEyebrow,
                 .headline = QStringLiteral("Who's in this week?"),
                 .showSellingPoints = true,
                 .showLogo = true,
                 .onBack = [this] { backToWelcome(); },
                 .footer = new AuthFooterPrompt(QStringLiteral("New here?"), QStringLiteral("Create an account"),
                                                [this] { createAccount(); }),
                 .footerScrolls = true});
    m_pages->addWidget(m_formFrame);
    // A resize that came before the headings existed was passed over, so the choice is made here
    // once for the present size.
    showWideHeading();
    // Errors are shown from a listener because render also runs for changes that have nothing to
    // do with an error. m_errors holds the subscription for the life of the page.
    m_errors = container().listen(loginProvider, [this](const auto*, const auto& next) {
      // The age gate shows the login controller's errors itself.
      if (!m_ageGateFrame) core::showErrorToUser(next, this, container());
    });
  }
  // Set before refresh, which reads m_busy for the labels and actions.
  m_busy = watch(loginProvider).isLoading();
  showAgeGate(watch(pendingAccountSetupProvider) == AccountSetupStage::needsAge);
  refresh();
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  showWideHeading();
}

void LoginScreen::showWideHeading() {
  // A resize can arrive before the first render. form sets both headings together, so testing one
  // is enough.
  if (!m_wideHeading) return;
  const bool wide = core::isWideLayout(this);
  m_wideHeading->setVisible(wide);
  m_narrowHeading->setVisible(!wide);
}

// An e-mail of blanks counts as empty, but a password of one space counts as typed, since spaces
// may belong to a password.
bool LoginScreen::canSubmit() const { return !m_email->text().trimmed().isEmpty() && !m_password->text().isEmpty(); }

// An empty action is what turns a button off. This can run before the first render, when text
// changes, so it may touch only what the constructor made until m_guest has been tested.
void LoginScreen::refresh() {
  m_submit->setLabel(m_busy ? QStringLiteral("Logging in…") : QStringLiteral("Log in"));
  if (canSubmit() && !m_busy) {
    m_submit->setAction([this] { submit(); });
  } else {
    m_submit->setAction({});
  }
  if (!m_guest) return;
  if (m_busy) {
    m_guest->setAction({});
  } else {
    m_guest->setAction([this] {
      // The state is read again at the press: m_busy is only as fresh as the last render, and a
      // second press before the next one must not start another sign-in.
      std::shared_ptr<LoginController> login = read(loginProvider.notifier());
      if (!login->state().isLoading()) platform::async::spawn(login->signInAsGuest(), QStringLiteral("guest sign-in"));
    });
  }
}

void LoginScreen::submit() {
  // The password field's Done key comes here without passing the button, so the button's
  // conditions are tested again, against the controller's present state.
  if (!canSubmit() || read(loginProvider).isLoading()) return;
  std::shared_ptr<LoginController> login = read(loginProvider.notifier());
  platform::async::spawn(login->signInWithEmail(m_email->text().trimmed(), m_password->text()),
                         QStringLiteral("e-mail sign-in"));
}

// Sets the toggle's icon and the field's echo mode together so that they can't disagree. The echo
// mode changes only what is drawn, not the text.
void LoginScreen::setPasswordHidden(bool hidden) {
  m_toggle->setHidden(hidden);
  m_password->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

void LoginScreen::showAgeGate(bool shown) {
  // render calls this every time, so only a change may act. With the gate up and shown still true
  // it returns, and the year typed there is not lost to a new gate.
  if (shown == bool(m_ageGateFrame)) return;
  if (!shown) {
    m_pages->removeWidget(m_ageGateFrame);
    // Deletion waits for the event loop because the change may stem from a press on a button
    // inside the gate. The pointer is cleared at once, so the error listener already counts the
    // gate as gone.
    m_ageGateFrame->deleteLater();
    m_ageGateFrame = nullptr;
    m_pages->setCurrentWidget(m_formFrame);
    return;
  }
  // Has neither onBack nor a footer, so the gate is left through its own buttons. The form's frame
  // stays in m_pages behind it.
  m_ageGateFrame =
      new AuthPageFrame(new AgeGateView, {.split = true,
                                          .eyebrow = kEyebrow,
                                          .headline = QStringLiteral("Two taps and your team knows who's playing."),
                                          .showSellingPoints = true,
                                          .showLogo = true});
  m_pages->addWidget(m_ageGateFrame);
  // Adding a page to a stack that already has one doesn't bring it to the front.
  m_pages->setCurrentWidget(m_ageGateFrame);
}

void LoginScreen::forgotPassword() {
  auto* router = platform::router::routerOf(this);
  if (!router) return;
  const std::optional<QString> raw = router->currentState().queryParameter(QStringLiteral("redirect"));
  // Only the redirect travels on, and only if redirectQueryFor keeps it: "/teams/t1/roster"
  // passes, "//x" is dropped.
  router->goNamed(QStringLiteral("forgot-password"), {}, redirectQueryFor(raw));
}

void LoginScreen::createAccount() {
  auto* router = platform::router::routerOf(this);
  if (!router) return;
  // Takes the login page's place instead of stacking on it, and hands on the whole query, not just
  // the redirect.
  router->replace(router->namedLocation(QStringLiteral("register"), {}, router->currentState().queryParameters));
}

// Welcome goes to the login page, replacing the stack, so there is seldom a
// page to pop: back then goes to welcome.
void LoginScreen::backToWelcome() {
  auto* router = platform::router::routerOf(this);
  if (!router) return;
  if (router->canPop()) {
    router->pop();
    return;
  }
  router->goNamed(QStringLiteral("welcome"));
}

void LoginScreen::openDebugSheet() {
  platform::async::spawn(presentDebugSheet(this), QStringLiteral("debug sign-in sheet"));
}

}  // namespace qv::accounts
