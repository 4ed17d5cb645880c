#pragma once

#include <QWidget>
#include <vector>

namespace qv::core::ui {

class ThemedText;

struct PavStep {
  QString title;
  QString body;  // none when empty
};

// An explanatory step list: each step "01", "02", ... in accent mono, then
// its title and body, between rule lines (the last step closes with one).
class PavNumberedSteps : public QWidget {
 public:
  struct Options {
    double titleSize = 14.5;
    double numberSize = 11;
    double space = 14;  // above and below each step's content
    double gap = 14;    // between number and text
  };
  PavNumberedSteps(std::vector<PavStep> steps, Options options, QWidget* parent = nullptr);
  explicit PavNumberedSteps(std::vector<PavStep> steps, QWidget* parent = nullptr)
      : PavNumberedSteps(std::move(steps), Options{}, parent) {}

  // "01" for 1: at least two digits.
  static QString stepNumber(int number);

  int stepCount() const { return int(m_steps.size()); }
  QWidget* step(int index) const { return m_steps[size_t(index)]; }
  ThemedText* numberOf(int index) const;
  // Whether the step draws a rule along its bottom edge (the last one only).
  bool hasBottomRule(int index) const;

 private:
  std::vector<QWidget*> m_steps;
};

}  // namespace qv::core::ui
