#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qv::core::ui {
class ThemedText;
class PavTextButton;
}  // namespace qv::core::ui

namespace qv::leagues {

struct LeagueTourStep {
  QString title;
  QString text;
};
// The three steps, in order.
const std::vector<LeagueTourStep>& leagueTourSteps();

// The tour over an empty league's dashboard: black at 55% with one card
// (top right on wide layouts, bottom centre otherwise). "Next" moves on,
// "Skip" and the last step's "Done" store the league's seen flag and then
// run `done`.
class LeagueTourOverlay : public QWidget {
  Q_OBJECT

 public:
  LeagueTourOverlay(QString orgId, bool wide, std::function<void()> done, QWidget* parent = nullptr);

  int step() const { return m_step; }
  QString counterText() const;
  core::ui::PavTextButton* nextButton() const { return m_next; }
  core::ui::PavTextButton* skipButton() const { return m_skip; }
  QWidget* card() const { return m_card; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showStep();
  void placeCard();
  void next();
  void finish();

  QString m_orgId;
  bool m_wide;
  std::function<void()> m_done;
  int m_step = 0;
  core::ui::ThemedText* m_counter;
  core::ui::ThemedText* m_title;
  core::ui::ThemedText* m_text;
  core::ui::PavTextButton* m_skip;
  core::ui::PavTextButton* m_next;
  QWidget* m_card;
};

}  // namespace qv::leagues
