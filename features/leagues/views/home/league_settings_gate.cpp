/*
 * Turns three watched values (the signed-in uid, the user's admin record and the league) into one
 * child widget. render() tests them in a fixed order and passes show() a key and a maker for the
 * first case that fits. show() replaces the child only when the key has changed, so a render that
 * ends in the same case keeps the settings widget and its state.
 */
#include "features/leagues/views/home/league_settings_gate.h"

#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/league_providers.h"

namespace qv::leagues {

namespace ui = core::ui;

LeagueSettingsGate::LeagueSettingsGate(QString orgId, SettingsBuilder settings, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_settings(std::move(settings)) {
  setObjectName(QStringLiteral("league_settings_gate"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void LeagueSettingsGate::show(const QString& key, const std::function<QWidget*()>& make) {
  if (key == m_shownKey && m_shown) return;
  m_shownKey = key;
  core::ui::discardWidget(m_shown);
  m_shown = make();
  layout()->addWidget(m_shown);
}

void LeagueSettingsGate::render() {
  const auto card = [this](const QString& title, const QString& body) {
    // The "!" marks the key of a card: cardTitle() tests for it and strips it, so no other key may
    // start with it.
    show(QStringLiteral("!") + title, [title, body] { return new ui::EmptyStateCard(title, body); });
  };
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  if (!uid) {
    card(QStringLiteral("Sign in to continue"), QStringLiteral("League settings are only visible to its admins."));
    return;
  }
  const auto admin = watch(myOrgAdminProvider(m_orgId, *uid));
  const auto league = watch(organizationProvider(m_orgId));
  // Errors are tested before missing values; otherwise a failed load, which may have no value,
  // would show the spinner.
  if (admin.hasError() || league.hasError()) {
    card(QStringLiteral("League settings didn't load."), QStringLiteral("Check your connection and try again."));
    return;
  }
  if (!admin.value() || !league.value()) {
    show(QStringLiteral("loading"), [] { return new ui::PavSpinner; });
    return;
  }
  if (!*admin.value()) {
    card(QStringLiteral("League admins only"),
         QStringLiteral("You'll need an admin role on this league to see this page."));
    return;
  }
  const bool owner = isOrgOwner(*league.value(), uid);
  // The role is part of the key, so a change from admin to owner builds the settings again with
  // the new flag.
  show(QStringLiteral("settings:") + (owner ? QStringLiteral("owner") : QStringLiteral("admin")),
       [this, owner] { return m_settings ? m_settings(m_orgId, owner) : new QWidget; });
}

}  // namespace qv::leagues
