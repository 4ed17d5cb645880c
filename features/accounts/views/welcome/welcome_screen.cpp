/*
 * Builds the signed-out landing page and rebuilds it whole when its layout no longer fits. build()
 * records the width class and the back state it drew for; the resize and show handlers compare
 * these records with the present state to decide on a rebuild. A wide page holds the steps and two
 * buttons in its content and the login prompt in its footer, while a narrow one keeps the steps in
 * the content and puts all three ways in into the footer. Presses end in small navigation methods
 * that look up the router at that moment.
 */
#include "features/accounts/views/welcome/welcome_screen.h"

#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_numbered_steps.h"
#include "features/accounts/views/sign_in/auth_footer_prompt.h"
#include "features/accounts/views/sign_in/auth_page_frame.h"
#include "features/accounts/views/sign_in/sign_in_texts.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::accounts {

namespace {

using core::ui::PavButton;
using core::ui::PavStep;

// Both texts are used twice: through the frame's options for the two-pane panel, and directly in
// narrowContent().
const QString kEyebrow = QStringLiteral("WELCOME TO QUORVALE");
const QString kHeadline = QStringLiteral("Two taps and your team knows who's playing.");

// Both layouts take their steps from here, so the wording and order stay the same on either side
// of the breakpoint.
std::vector<PavStep> welcomeSteps() {
  return {
      {QStringLiteral("Post the schedule"), QStringLiteral("Games and practices in one list, with RSVPs attached.")},
      {QStringLiteral("See who's in"), QStringLiteral("The roster sorts itself by who replied.")},
      {QStringLiteral("Collect dues without asking twice"),
       QStringLiteral("One request, one reminder, then it stops.")}};
}

// Passing the holder to the constructor installs the layout on it and gives it ownership. Margins
// and spacing are zeroed so that the gaps come from the explicit addSpacing() calls.
QVBoxLayout* bareColumn(QWidget* holder) {
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

}  // namespace

WelcomeScreen::WelcomeScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("welcome_screen"));
  // The layout has to exist before build(), which adds the frame through layout().
  bareColumn(this);
  build();
}

void WelcomeScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rebuilds only when the width class changes: going from 839 to 840 does, going from 840 to 900
  // leaves the widgets alone.
  if (core::isWideLayout(this) != m_wide) build();
}

// The first build ran in the constructor, when the widget need not have had its final size or
// place under a router. Both answers are therefore compared again when the page is shown.
void WelcomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (core::isWideLayout(this) != m_wide || canGoBack() != m_backShown) build();
}

// A missing router counts as nothing to go back to.
bool WelcomeScreen::canGoBack() const {
  const platform::router::Router* router = platform::router::routerOf(this);
  return router && router->canPop();
}

void WelcomeScreen::goBack() {
  // Asks canPop() again, since the stack may have changed after the back button was built.
  if (platform::router::Router* router = platform::router::routerOf(this); router && router->canPop()) router->pop();
}

void WelcomeScreen::build() {
  // Set first, because the choices of footer and content below depend on it.
  m_wide = core::isWideLayout(this);
  if (m_frame) {
    // deleteLater() leaves the old frame alive until control returns to the event loop, so code of
    // its children that is still running can finish. Hiding it and taking it out of the layout
    // keep it from showing beside the new frame until then.
    layout()->removeWidget(m_frame);
    m_frame->hide();
    m_frame->deleteLater();
  }
  AuthPageFrameOptions options{.split = true, .eyebrow = kEyebrow, .headline = kHeadline, .showLogo = true};
  m_backShown = canGoBack();
  // onBack stays empty when there is nothing to go back to, and the frame then has no back button.
  if (m_backShown) options.onBack = [this] { goBack(); };
  if (m_wide) {
    options.footer =
        new AuthFooterPrompt(QStringLiteral("Already have an account?"), QStringLiteral("Log in"), [this] { logIn(); });
  } else {
    options.footer = narrowFooter();
  }
  m_frame = new AuthPageFrame(m_wide ? wideContent() : narrowContent(), std::move(options));
  layout()->addWidget(m_frame);
}

// Leaves out the eyebrow and headline, which the frame shows on its marketing panel in this
// layout.
QWidget* WelcomeScreen::wideContent() {
  auto* content = new QWidget;
  QVBoxLayout* column = bareColumn(content);
  column->addWidget(signInHeading(QStringLiteral("Get started"), {.size = 27, .letterSpacing = -0.27}));
  column->addSpacing(30);
  column->addWidget(
      new core::ui::PavNumberedSteps(welcomeSteps(), {.titleSize = 16, .numberSize = 12, .space = 16, .gap = 16}));
  column->addSpacing(34);
  column->addWidget(new PavButton(QStringLiteral("Create a team"), [this] { createTeam(); },
                                  {.key = QStringLiteral("welcome_create_team"), .fullWidth = true}));
  column->addSpacing(10);
  column->addWidget(new PavButton(QStringLiteral("I have an invite code"), [this] { joinWithCode(); },
                                  {.key = QStringLiteral("welcome_invite_code"),
                                   .icon = QStringLiteral("key"),
                                   .tier = core::ui::PavPillTier::outlined,
                                   .fullWidth = true}));
  return content;
}

// With no marketing panel in one column, the eyebrow and headline stand at the top of the content
// itself.
QWidget* WelcomeScreen::narrowContent() {
  auto* content = new QWidget;
  QVBoxLayout* column = bareColumn(content);
  column->addWidget(signInEyebrow(kEyebrow));
  column->addSpacing(20);
  column->addWidget(signInHeadline(kHeadline, {.size = 36, .letterSpacing = -0.54, .lineHeight = 1.12}, false));
  column->addSpacing(34);
  column->addWidget(
      new core::ui::PavNumberedSteps(welcomeSteps(), {.titleSize = 17, .numberSize = 12, .space = 18, .gap = 16}));
  return content;
}

// The create and invite controls carry the same keys as in wideContent(), so a lookup by key works
// in both layouts. The key for logging in exists only here; the wide page has the footer prompt's
// link instead.
QWidget* WelcomeScreen::narrowFooter() {
  auto* footer = new QWidget;
  QVBoxLayout* column = bareColumn(footer);
  // Has to follow bareColumn(), which sets all margins to zero and would wipe out the 12 at the
  // top.
  column->setContentsMargins(0, 12, 0, 0);
  column->addWidget(new PavButton(QStringLiteral("Create a team"), [this] { createTeam(); },
                                  {.key = QStringLiteral("welcome_create_team"), .fullWidth = true}));
  column->addSpacing(10);
  column->addWidget(new core::ui::PavTextButton(
      QStringLiteral("I have an invite code"), [this] { joinWithCode(); },
      {.key = QStringLiteral("welcome_invite_code"), .height = 52, .fontSize = 14.5, .fullWidth = true}));
  column->addWidget(new core::ui::PavTextButton(QStringLiteral("Log in"), [this] { logIn(); },
                                                {.key = QStringLiteral("welcome_log_in"),
                                                 .color = [](const core::AppTheme& theme) { return theme.pav.faint; },
                                                 .height = 40,
                                                 .fontSize = 13.5,
                                                 .fullWidth = true}));
  return footer;
}

// The redirect travels as a query parameter of the registration route and names the team creation
// page. Without a router the press does nothing.
void WelcomeScreen::createTeam() {
  if (auto* router = platform::router::routerOf(this))
    router->goNamed(QStringLiteral("register"), {}, {{QStringLiteral("redirect"), QStringLiteral("/teams/create")}});
}

// Pushed, so the welcome page stays beneath and a pop returns to it.
void WelcomeScreen::joinWithCode() {
  if (auto* router = platform::router::routerOf(this)) router->pushNamed(QStringLiteral("join"));
}

void WelcomeScreen::logIn() {
  if (auto* router = platform::router::routerOf(this)) router->goNamed(QStringLiteral("login"));
}

}  // namespace qv::accounts
