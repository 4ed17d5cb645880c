/*
 * Asks for a birth year and passes it to the login controller as a date, or gives the new account
 * up. Typing and rendering both lead to refresh, which sets the refusal line and the two buttons
 * from the text and m_busy. Confirming and declining run as spawned tasks, whose progress and
 * errors come back through loginProvider.
 */
#include "features/accounts/views/register/age_gate_view.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/theme/theme_access.h"
#include "core/time/date_time.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/login_controller.h"
#include "features/accounts/views/register/birth_year_field.h"
#include "features/accounts/views/sign_in/sign_in_texts.h"
#include "features/accounts/views/sign_in/terms_agreement_text.h"

namespace qv::accounts {

// The buttons start without actions and without a parent: the column takes them over, and the
// refresh at the end sets their first state. That call has to come last, as it uses the year field
// and the refusal line.
AgeGateView::AgeGateView(QWidget* parent)
    : ConsumerWidget(parent),
      m_year(nullptr),
      m_continue(new core::ui::PavButton(QStringLiteral("Continue"), {},
                                         {.key = QStringLiteral("age_gate_continue"), .fullWidth = true})),
      m_decline(new core::ui::PavTextButton(QStringLiteral("This isn't me"), {},
                                            {.key = QStringLiteral("age_gate_decline"),
                                             .color = [](const core::AppTheme& theme) { return theme.pav.faint; },
                                             .fullWidth = true})) {
  setObjectName(QStringLiteral("age_gate_view"));
  m_year = birthYearField({.key = QStringLiteral("age_gate_birth_year_field"),
                           .currentYear = currentYear(),
                           .onSubmitted = [this](const QString&) { confirm(); }});
  connect(m_year, &core::ui::PavTextField::textChanged, this, [this] { refresh(); });
  m_refusal = formRefusalLine(QStringLiteral("age_gate_refusal"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(signInHeading(QStringLiteral("One more thing"), {.size = 30}));
  column->addSpacing(12);
  column->addWidget(
      signInLead(QStringLiteral("Quorvale accounts require you to be at least 13. What year were you born?")));
  column->addSpacing(30);
  column->addWidget(m_year);
  column->addSpacing(34);
  column->addWidget(m_continue);
  column->addWidget(m_refusal);
  column->addSpacing(12);
  column->addWidget(m_decline);
  column->addSpacing(18);
  column->addWidget(new TermsAgreementText);
  refresh();
}

bool AgeGateView::isValidYear(std::optional<int> year, int currentYear) {
  return isBirthYearInRange(year, currentYear);
}

int AgeGateView::currentYear() { return localToday(this).year(); }

void AgeGateView::render() {
  // Made on the first render and then kept, so that later renders don't add a second listener and
  // show an error twice. The login page keeps quiet about errors while this view is up.
  if (!m_errors) {
    m_errors = container().listen(
        loginProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
  }
  m_busy = watch(loginProvider).isLoading();
  refresh();
}

// Decides both whether the button is on and whether confirm goes ahead, so the two can't disagree.
bool AgeGateView::canConfirm() { return !m_busy && isValidYear(birthYearOf(m_year->text()), currentYear()); }

void AgeGateView::refresh() {
  m_continue->setLabel(m_busy ? QStringLiteral("Confirming…") : QStringLiteral("Continue"));
  // A younger person's year goes on to the refusal, which also removes the
  // new account; only a year out of range waits here.
  const QString typed = m_year->text();
  // An empty field gets no refusal, so nobody is corrected before typing.
  showFormRefusal(m_refusal, typed.isEmpty() ? std::nullopt : birthYearRefusal(typed, localToday(this), false));
  if (canConfirm()) {
    m_continue->setAction([this] { confirm(); });
  } else {
    m_continue->setAction({});
  }
  if (m_busy) {
    m_decline->setAction({});
  } else {
    m_decline->setAction([this] { decline(); });
  }
}

void AgeGateView::confirm() {
  // The field's submit key comes here without the button, so the check is made again. The
  // dereference below relies on it to turn away text that holds no year.
  if (!canConfirm()) return;
  const QDate birthDate = birthDateOf(*birthYearOf(m_year->text()));
  std::shared_ptr<LoginController> login = read(loginProvider.notifier());
  platform::async::spawn(login->confirmAge(birthDate), QStringLiteral("age confirmation"));
}

void AgeGateView::decline() {
  // Keeps a decline from starting while a confirmation of the same account is still running.
  if (m_busy) return;
  std::shared_ptr<LoginController> login = read(loginProvider.notifier());
  platform::async::spawn(login->declineNewAccount(), QStringLiteral("decline new account"));
}

}  // namespace qv::accounts
