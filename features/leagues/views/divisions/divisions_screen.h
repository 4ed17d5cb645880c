#pragma once

#include <QString>
#include <optional>

#include "features/leagues/models/org_division.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
}

namespace qv::leagues {

// The current season's divisions and the teams in none of them; a division
// opens the sheet that picks its teams. Embedded in the league home, or on
// its own route.
class DivisionsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  DivisionsScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

  core::ui::PavButton* newButton() const { return m_newButton; }  // null without a season

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showCard(const QString& title, const QString& body);
  void createDivision();
  void openDivision(const OrgDivision& division);

  QString m_orgId;
  bool m_embedded;
  bool m_wide = false;
  QVBoxLayout* m_list;
  core::ui::PavButton* m_newButton = nullptr;
  std::optional<QString> m_seasonId;
  std::vector<OrgDivision> m_divisions;
  std::vector<std::pair<QString, QString>> m_teams;  // id and name, in league order
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::leagues
