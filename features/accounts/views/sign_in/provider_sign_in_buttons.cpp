/*
 * Offers sign-in through Google and, if asked for, Apple, and ties the buttons to the state of the
 * shared login controller. The constructor lays the buttons out without actions; render() gives
 * them their labels and actions and runs again as the watched login state changes. A press goes to
 * start(), which notes the provider and spawns the controller's task, whose loading state then
 * comes back through render().
 */
#include "features/accounts/views/sign_in/provider_sign_in_buttons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/login_controller.h"
#include "features/accounts/views/sign_in/sign_in_texts.h"

namespace qv::accounts {

namespace {

constexpr int kMaxWidth = 400;
const QString kSigningIn = QStringLiteral("Signing in…");

core::ui::PavButton* providerButton(const QString& label, const QString& key, const QString& icon) {
  return new core::ui::PavButton(
      label, {}, {.key = key, .icon = icon, .tier = core::ui::PavPillTier::outlined, .height = 40, .fullWidth = true});
}

QWidget* orDivider() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(new core::ui::PavHairline, 1);
  layout->addWidget(new core::ui::ThemedText(QStringLiteral("or"), [](const core::AppTheme& theme) {
    return theme.text.bodySmall.withColor(theme.pav.faint);
  }));
  layout->addWidget(new core::ui::PavHairline, 1);
  return row;
}

}  // namespace

ProviderSignInButtons::ProviderSignInButtons(bool appleSignIn, QWidget* parent)
    : ConsumerWidget(parent),
      m_google(providerButton(QStringLiteral("Continue with Google"), QStringLiteral("google_sign_in_button"), {})) {
  setObjectName(QStringLiteral("provider_sign_in_buttons"));
  auto* buttons = new QWidget;
  auto* column = new QVBoxLayout(buttons);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_google);
  column->addSpacing(12);
  if (appleSignIn) {
    m_apple = providerButton(QStringLiteral("Continue with Apple"), QStringLiteral("apple_sign_in_button"), {});
    column->addWidget(m_apple);
    column->addSpacing(12);
  }
  column->addWidget(orDivider());
  column->addSpacing(24);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The cap is on the inner widget, so in a column 472 wide the buttons take 400 and leave 36 on
  // either side.
  outer->addWidget(centeredColumn(buttons, kMaxWidth));
}

void ProviderSignInButtons::render() {
  const bool busy = watch(loginProvider).isLoading();
  const auto show = [&](core::ui::PavButton* button, const QString& provider, const QString& label) {
    // m_apple stays null when Apple sign-in is left out.
    if (!button) return;
    button->setLabel(busy && m_chosenProvider == provider ? kSigningIn : label);
    // An empty action is what disables a button, so the actions have to be put back once loading
    // ends.
    if (busy) {
      button->setAction({});
    } else {
      button->setAction([this, provider] { start(provider); });
    }
  };
  show(m_google, QStringLiteral("google"), QStringLiteral("Continue with Google"));
  show(m_apple, QStringLiteral("apple"), QStringLiteral("Continue with Apple"));
}

void ProviderSignInButtons::start(const QString& provider) {
  // Covers a press that arrives after a sign-in has begun but before render() has taken the
  // actions away.
  if (read(loginProvider).isLoading()) return;
  // Set before the task is spawned, because the render that follows the loading state compares it
  // to choose the "Signing in…" label.
  m_chosenProvider = provider;
  std::shared_ptr<LoginController> login = read(loginProvider.notifier());
  // Any provider other than "apple" goes to Google, so a third button would need its own branch
  // here.
  platform::async::spawn(provider == QLatin1String("apple") ? login->signInWithApple() : login->signInWithGoogle(),
                         QStringLiteral("provider sign-in"));
}

}  // namespace qv::accounts
