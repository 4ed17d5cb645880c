#pragma once

#include <QString>
#include <optional>

#include "features/accounts/models/firestore_user.h"
#include "features/teams/models/team_enums.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::teams {

class JerseyNumberAvatar;
class LabelledValueRow;

// What the member's own roster row shows, from the profile form.
struct RosterPreviewValues {
  QString name;
  QString number;
  std::optional<QString> position;
  TeamSport sport = TeamSport::other;
  std::optional<accounts::Handedness> handedness;
  std::optional<int> heightInches;
  std::optional<int> weightLbs;
  QString phone;
  bool managerOnly = false;

  bool operator==(const RosterPreviewValues&) const = default;
};

// The eyebrow under the name: "Manager" for manager-only, else the position
// and the sport's handedness word with its letter ("Shoots L"); empty when
// there is nothing to say.
QString rosterPreviewEyebrow(const RosterPreviewValues& values);

// The member's own roster row as teammates see it, on a card: the number
// avatar (the photo when there is one), the name and eyebrow, height, weight
// and phone.
class RosterRowPreview : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  RosterRowPreview(QString teamId, bool standalone, QWidget* parent = nullptr);

  void setValues(const RosterPreviewValues& values);
  const RosterPreviewValues& values() const { return m_values; }
  core::ui::ThemedText* nameText() const { return m_name; }
  core::ui::ThemedText* eyebrow() const { return m_eyebrow; }

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showValues();

  QString m_teamId;
  bool m_standalone;
  RosterPreviewValues m_values;
  std::optional<QString> m_photoUrl;
  QWidget* m_avatarSlot;
  JerseyNumberAvatar* m_avatar = nullptr;
  core::ui::ThemedText* m_name;
  core::ui::ThemedText* m_eyebrow;
  LabelledValueRow* m_height = nullptr;
  LabelledValueRow* m_weight = nullptr;
  LabelledValueRow* m_phone = nullptr;
  QWidget* m_facts;
};

}  // namespace qv::teams
