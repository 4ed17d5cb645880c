#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/ui/avatars/initials_avatar.h"

namespace qv::leagues {

// A league's mark: its logo, or the initials of its name on the league's
// colour with the text colour that reads on it. The corner radius defaults
// to 0.29 times the size.
class LeagueAvatar : public core::ui::InitialsAvatar {
  Q_OBJECT

 public:
  LeagueAvatar(const QString& name, const QString& colorHex, const std::optional<QString>& logoUrl, double size,
               std::optional<double> radius = std::nullopt, QWidget* parent = nullptr);
};

}  // namespace qv::leagues
