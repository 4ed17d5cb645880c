#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qv::leagues {

// One side of a match as the drawing shows it.
struct BracketEntrant {
  QString label;
  std::optional<QColor> color;  // the team's, when it has one
  std::optional<int> score;
  bool strong = false;
  bool winner = false;
};

// A match of the drawing, 220 x 78: the top entrant over the bottom one.
// Outlined in dashes while the top entrant is not known, in the accent
// colour once decided. `open` runs on a click, when given.
class BracketMatchCard : public QWidget {
 public:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 78;

  BracketMatchCard(BracketEntrant top, BracketEntrant bottom, bool topKnown, bool decided,
                   std::function<void()> open = {}, QWidget* parent = nullptr);

  bool opens() const { return bool(m_open); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_topKnown;
  bool m_decided;
  std::function<void()> m_open;
};

}  // namespace qv::leagues
