#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/base/pressable.h"

class QHBoxLayout;

namespace qv::core::ui {
class PavButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::leagues {

// One colour choice: a 36 square with corners of 11 in the colour, ringed
// when it is the chosen one.
class LeagueColorSwatch : public core::ui::Pressable {
  Q_OBJECT

 public:
  LeagueColorSwatch(QString colorHex, std::function<void()> choose, QWidget* parent = nullptr);
  QString colorHex() const { return m_colorHex; }
  bool ringed() const { return m_ringed; }
  void setRinged(bool ringed);
  QSize sizeHint() const override { return {42, 42}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_colorHex;
  bool m_ringed = false;
};

struct LeagueIdentityPickerOptions {
  QString name;
  QString colorHex;
  std::optional<QString> logoUrl;
  std::function<void(const QString&)> onColor;
  std::function<void()> onUpload;  // none: no "Upload logo" button
  bool busy = false;
  bool hint = false;
};

// The league's mark over its colour choices: the avatar with the name (or
// "New league"), "Upload logo" when uploading is offered, the four colour
// swatches and, when asked, the line on where the colour shows.
class LeagueIdentityPicker : public QWidget {
  Q_OBJECT

 public:
  explicit LeagueIdentityPicker(LeagueIdentityPickerOptions options, QWidget* parent = nullptr);

  void setName(const QString& name);
  void setColorHex(const QString& colorHex);
  void setBusy(bool busy);
  const std::vector<LeagueColorSwatch*>& swatches() const { return m_swatches; }
  core::ui::PavButton* uploadButton() const { return m_upload; }
  QString shownName() const;

 private:
  void rebuildAvatar();

  LeagueIdentityPickerOptions m_options;
  QHBoxLayout* m_header = nullptr;
  QWidget* m_avatar = nullptr;
  core::ui::ThemedText* m_name = nullptr;
  core::ui::PavButton* m_upload = nullptr;
  std::vector<LeagueColorSwatch*> m_swatches;
};

}  // namespace qv::leagues
