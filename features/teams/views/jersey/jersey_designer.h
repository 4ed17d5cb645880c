#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <vector>

#include "features/teams/models/jersey_design.h"
#include "features/teams/views/jersey/jersey_designer_args.h"

namespace qv::core::ui {
class PavChoicePill;
class PavFormSheet;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::teams {

class ColorSwatchPicker;
class JerseyPatternPicker;
class JerseyView;

// The page where staff design the team's jersey, during set-up (step 2 of
// creating a team, then on to the member's profile) or from the team
// settings (back there after saving). Nothing is written before Save or
// Continue; the sample number is never saved.
class JerseyDesigner : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kSaveFailed = QStringLiteral("Couldn't save the jersey. Try again.");

  JerseyDesigner(QString teamId, JerseyDesignerArgs args, QWidget* parent = nullptr);
  ~JerseyDesigner() override;

  const JerseyDesign& design() const { return m_design; }
  JerseySilhouette silhouette() const { return m_silhouette; }
  const QString& sampleNumber() const { return m_number; }
  bool isSaving() const { return m_saving; }
  core::ui::PavFormSheet* sheet() const { return m_sheet; }

  // The views of the arrangement on screen (one column narrow, two wide).
  JerseyView* preview() const;
  core::ui::PavTextField* numberField() const;
  const std::vector<core::ui::PavChoicePill*>& numberColorPills() const;
  JerseyPatternPicker* patternPicker() const;
  ColorSwatchPicker* shirtPicker() const;
  ColorSwatchPicker* accentPicker() const;

  void setSampleNumber(const QString& number);
  void setNumberColor(JerseyNumberColor color);
  void setPattern(JerseyPattern pattern);
  void setShirt(const QString& hex);
  void setAccent(const QString& hex);
  // Save (or Continue): writes the jersey, then leaves the page.
  void save();

 private:
  struct Blocks;
  friend class JerseySaveFlow;

  std::vector<QWidget*> buildBlocks(Blocks& blocks);
  QWidget* wideBody();
  const Blocks& shown() const;
  void sync();
  void setSaving(bool saving);
  void saved();
  void saveFailed(std::exception_ptr error);
  void leave();

  QString m_teamId;
  JerseyDesignerArgs m_args;
  JerseyDesign m_design;
  JerseySilhouette m_silhouette;
  QString m_number = QStringLiteral("23");
  bool m_saving = false;
  std::unique_ptr<Blocks> m_narrow;
  std::unique_ptr<Blocks> m_wide;
  core::ui::PavFormSheet* m_sheet = nullptr;
};

}  // namespace qv::teams
