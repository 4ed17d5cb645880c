#pragma once

#include <QString>
#include <functional>

#include "platform/state/consumer_widget.h"

namespace qv::leagues {

// The league's settings, for its admins only: a card for someone signed
// out, for a user without an admin record ("League admins only") and when
// the league or the record does not load; otherwise the settings themselves
// (`settings`, handed the league id and whether the user owns the league).
class LeagueSettingsGate : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  using SettingsBuilder = std::function<QWidget*(const QString& orgId, bool owner)>;
  LeagueSettingsGate(QString orgId, SettingsBuilder settings, QWidget* parent = nullptr);

  // The card's title while a card shows, else empty.
  QString cardTitle() const { return m_shownKey.startsWith(u'!') ? m_shownKey.mid(1) : QString(); }

 protected:
  void render() override;

 private:
  void show(const QString& key, const std::function<QWidget*()>& make);

  QString m_orgId;
  SettingsBuilder m_settings;
  QWidget* m_shown = nullptr;
  QString m_shownKey;
};

}  // namespace qv::leagues
