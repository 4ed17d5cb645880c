/*
 * Builds the registration page as a stack of two pages: the form, made once and kept, and an age
 * gate that is created and dropped as the pending set-up stage changes. Each edit and each render
 * runs refresh(), which asks refusal() for the first problem and from it sets the line under the
 * button and whether the button has an action. submit() checks the same rules again and hands the
 * values to the register controller. Errors come back through a listener on that controller's
 * provider, and the page itself does not navigate after a success.
 */
#include "features/accounts/views/register/register_screen.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/navigation/league_setup_prompt.h"
#include "features/accounts/state/pending_account_setup.h"
#include "features/accounts/state/register_controller.h"
#include "features/accounts/views/register/age_gate_view.h"
#include "features/accounts/views/register/birth_year_field.h"
#include "features/accounts/views/sign_in/auth_footer_prompt.h"
#include "features/accounts/views/sign_in/auth_page_frame.h"
#include "features/accounts/views/sign_in/password_visibility_toggle.h"
#include "features/accounts/views/sign_in/provider_sign_in_buttons.h"
#include "features/accounts/views/sign_in/sign_in_texts.h"
#include "features/accounts/views/sign_in/terms_agreement_text.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::accounts {

namespace {

using core::ui::PavInputAction;
using core::ui::PavTextField;

// Counted in QChars on the untrimmed password, so spaces count: "1234 678" is long enough.
constexpr int kMinPasswordLength = 8;
constexpr int kNameLimit = 40;

}  // namespace

RegisterScreen::RegisterScreen(QWidget* parent)
    : ConsumerWidget(parent),
      m_name(new PavTextField(QStringLiteral("Full name"), {.key = QStringLiteral("register_name_field"),
                                                            .inputAction = PavInputAction::next,
                                                            .capitalization = core::ui::PavCapitalization::words,
                                                            .maxLength = kNameLimit})),
      m_email(new PavTextField(QStringLiteral("Email"), {.key = QStringLiteral("register_email_field"),
                                                         .keyboardType = core::ui::PavKeyboardType::emailAddress,
                                                         .inputAction = PavInputAction::next})),
      m_password(nullptr),
      m_birthYear(nullptr),
      m_toggle(new PasswordVisibilityToggle(true, [this](bool hidden) { setPasswordHidden(hidden); })),
      m_submit(new core::ui::PavButton(QStringLiteral("Create account"), {},
                                       {.key = QStringLiteral("register_submit_button"), .fullWidth = true})),
      m_formFrame(nullptr),
      m_pages(nullptr) {
  setObjectName(QStringLiteral("register_screen"));
  // Made here and not in the initialiser list because members are initialised in the order they
  // are declared. m_password comes before m_toggle, so the toggle passed as the trailing widget
  // would not exist yet there.
  m_password = new PavTextField(QStringLiteral("Password"), {.key = QStringLiteral("register_password_field"),
                                                             .note = QStringLiteral("8 characters minimum"),
                                                             .obscured = true,
                                                             .trailing = m_toggle,
                                                             .inputAction = PavInputAction::next});
  // The year given here sets just the hint. refusal() asks localToday() again at each check, so a
  // page left open over New Year judges by the new year.
  m_birthYear = accounts::birthYearField({.key = QStringLiteral("register_birth_year_field"),
                                          .note = QStringLiteral("You must be 13 or older to use Quorvale."),
                                          .currentYear = localToday(this).year(),
                                          .onSubmitted = [this](const QString&) { submit(); }});
  for (PavTextField* field : {m_name, m_email, m_password, m_birthYear})
    connect(field, &PavTextField::textChanged, this, [this] { refresh(); });
  // Must exist before form() puts it in the column and before the first refresh() writes to it.
  m_refusal = formRefusalLine(QStringLiteral("register_refusal"));

  m_formFrame =
      new AuthPageFrame(form(), {.onBack = [this] { back(true); },
                                 .footer = new AuthFooterPrompt(QStringLiteral("Already have an account?"),
                                                                QStringLiteral("Log in"), [this] { logIn(); }),
                                 .footerScrolls = true});
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_pages = new QStackedLayout;
  outer->addLayout(m_pages);
  m_pages->addWidget(m_formFrame);
  // Puts the button in its waiting state from the start, since the form is still empty.
  refresh();
}

// Lays out the widgets the constructor made and hands them to a new parent, so it is called once,
// after all of them exist. The column's spacing is zero and each gap is added by hand.
QWidget* RegisterScreen::form() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(signInHeading(QStringLiteral("Create your account"), {.size = 32}));
  column->addSpacing(12);
  column->addWidget(signInLead(QStringLiteral("You can join a team with a code right after.")));
  column->addSpacing(36);
  column->addWidget(new ProviderSignInButtons);
  column->addWidget(m_name);
  column->addSpacing(28);
  column->addWidget(m_email);
  column->addSpacing(28);
  column->addWidget(m_password);
  column->addSpacing(28);
  column->addWidget(m_birthYear);
  column->addSpacing(34);
  column->addWidget(m_submit);
  column->addWidget(m_refusal);
  column->addSpacing(18);
  column->addWidget(new TermsAgreementText);
  column->addSpacing(18);
  column->addWidget(new core::ui::LeagueSetupPrompt([this] {
    if (auto* router = platform::router::routerOf(this)) router->pushNamed(QStringLiteral("create-organization"));
  }));
  return content;
}

// Null while the form shows, because the gate's frame exists just as long as the gate does.
AgeGateView* RegisterScreen::ageGate() const {
  return m_ageGateFrame ? qobject_cast<AgeGateView*>(m_ageGateFrame->content()) : nullptr;
}

void RegisterScreen::render() {
  // render() can run many times, and the guard keeps it to one listener. Without it an error would
  // be shown once for each render so far.
  if (!m_errors) {
    m_errors = container().listen(
        registerProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
  }
  m_loading = watch(registerProvider).isLoading();
  // The stage decides which page shows, so the gate also appears for a set-up that was already
  // waiting when this page opened.
  showAgeGate(watch(pendingAccountSetupProvider) == AccountSetupStage::needsAge);
  refresh();
}

// The first field the form refuses and why, in the form's order.
std::optional<QString> RegisterScreen::refusal() const {
  if (m_name->text().trimmed().isEmpty()) return QStringLiteral("Add your full name.");
  if (m_email->text().trimmed().isEmpty()) return QStringLiteral("Add your email address.");
  // The password is neither trimmed here nor in submit(), so what is measured is what is sent.
  // Name and email are trimmed in both places.
  if (m_password->text().size() < kMinPasswordLength)
    return QStringLiteral("Your password needs 8 characters minimum.");
  // True asks for the age check as well, so someone under 13 is stopped in the form before the
  // controller is called.
  return birthYearRefusal(m_birthYear->text(), localToday(this), true);
}

bool RegisterScreen::canSubmit() const { return !refusal(); }

void RegisterScreen::refresh() {
  m_submit->setLabel(m_loading ? QStringLiteral("Creating…") : QStringLiteral("Create account"));
  // Said once the person has begun the form, not over an empty one.
  const bool begun = !(m_name->text().isEmpty() && m_email->text().isEmpty() && m_password->text().isEmpty() &&
                       m_birthYear->text().isEmpty());
  // The raw texts decide whether the form is begun, so a single space in the name field is enough
  // to bring up "Add your full name."
  showFormRefusal(m_refusal, begun ? refusal() : std::nullopt);
  // The button waits by having no action. Both branches must set it, or a button enabled by an
  // earlier edit would stay pressable after the text turned bad.
  if (canSubmit() && !m_loading) {
    m_submit->setAction([this] { submit(); });
  } else {
    m_submit->setAction({});
  }
}

void RegisterScreen::submit() {
  // The birth-year field's submit key calls this without going through the button, so the rules
  // are checked again. The provider is read afresh because m_loading is only as new as the last
  // render, and a second submit could come before it.
  if (!canSubmit() || read(registerProvider).isLoading()) return;
  // Both dereferences rely on canSubmit() above: a form with no refusal has a year that parsed.
  // The year 1990 becomes 15 June 1990.
  const QDate birthDate = birthDateOf(*birthYearOf(m_birthYear->text()));
  std::shared_ptr<RegisterController> controller = read(registerProvider.notifier());
  platform::async::spawn(
      controller->registerWithEmail(birthDate, m_name->text().trimmed(), m_email->text().trimmed(), m_password->text()),
      QStringLiteral("registration"));
}

void RegisterScreen::setPasswordHidden(bool hidden) {
  m_toggle->setHidden(hidden);
  // The field rebuilds nothing: the echo mode follows the flag.
  m_password->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

void RegisterScreen::showAgeGate(bool shown) {
  // Each render calls this, and most find nothing to change. Leaving here keeps the open gate, and
  // the year typed in it, from being rebuilt.
  if (shown == bool(m_ageGateFrame)) return;
  if (!shown) {
    // Taking a widget out of the layout does not delete it. The deletion is deferred because the
    // change may come from a handler of the gate's own button, and the pointer is cleared at once
    // so that ageGate() is null before the deletion happens.
    m_pages->removeWidget(m_ageGateFrame);
    m_ageGateFrame->deleteLater();
    m_ageGateFrame = nullptr;
    m_pages->setCurrentWidget(m_formFrame);
    return;
  }
  m_ageGateFrame = new AuthPageFrame(new AgeGateView, {.onBack = [this] { back(false); }});
  m_pages->addWidget(m_ageGateFrame);
  // Adding a page to a stack that already has one does not bring it to the front, so it is
  // selected here.
  m_pages->setCurrentWidget(m_ageGateFrame);
}

// Pops when there is a page beneath, and the query then plays no part. Opened directly, the page
// is replaced by the login page. The form passes true, so /register?redirect=/teams/t1 leads to
// login with the same redirect, while the age gate passes false and drops it.
void RegisterScreen::back(bool keepQuery) {
  auto* router = platform::router::routerOf(this);
  if (!router) return;
  if (router->canPop()) {
    router->pop();
    return;
  }
  const platform::router::QueryParameters query =
      keepQuery ? router->currentState().queryParameters : platform::router::QueryParameters{};
  router->replace(router->namedLocation(QStringLiteral("login"), {}, query));
}

void RegisterScreen::logIn() {
  auto* router = platform::router::routerOf(this);
  if (!router) return;
  // Replaces even when a page could be popped, so login takes this page's place in the stack and
  // the redirect goes along.
  router->replace(router->namedLocation(QStringLiteral("login"), {}, router->currentState().queryParameters));
}

}  // namespace qv::accounts
