#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::teams {

// Where a tab builds its content for the team's running season: nothing
// while the team or its season id has no value, the builder's content for
// the running season, else the no-season view (bare on wide layouts).
class CurrentSeasonScope : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  using Builder = std::function<QWidget*(const QString& seasonId)>;

  CurrentSeasonScope(QString teamId, bool wide, Builder builder, QWidget* parent = nullptr);

  // The content, the no-season view, or null while nothing shows.
  QWidget* current() const { return m_current; }

 protected:
  void render() override;

 private:
  QString m_teamId;
  bool m_wide;
  Builder m_builder;
  QWidget* m_current = nullptr;
  std::optional<QString> m_shownKey;
};

}  // namespace qv::teams
