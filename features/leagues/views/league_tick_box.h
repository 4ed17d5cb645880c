#pragma once

#include <QWidget>

namespace qv::leagues {

// A 20 x 20 tick box: filled in the accent colour with a tick, or an empty
// box outlined in the muted colour.
class LeagueTickBox : public QWidget {
 public:
  explicit LeagueTickBox(bool ticked, QWidget* parent = nullptr);

  bool isTicked() const { return m_ticked; }
  void setTicked(bool ticked);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_ticked;
};

}  // namespace qv::leagues
