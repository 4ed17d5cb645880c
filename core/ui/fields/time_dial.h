#pragma once

#include <QTime>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::core::ui {

// The face of a clock to pick a time on: twelve hours round the dial, then
// the minutes in fives, and AM / PM beside it. A click on an hour picks it
// (in the half of the day shown) and turns the face to the minutes; a click
// on a minute picks it. Arrow keys move the hand, Enter on the hours turns
// to the minutes.
class ClockFace : public QWidget {
 public:
  enum class Hand { hours, minutes };
  explicit ClockFace(QWidget* parent = nullptr);

  QTime time() const { return m_time; }
  void setTime(QTime time);
  Hand hand() const { return m_hand; }
  void setHand(Hand hand);
  // The centre of the number for `value` (an hour 1-12 or a minute 0-55),
  // in the face's own coordinates.
  QPointF numberCentre(int value) const;

  std::function<void(QTime)> onPicked;  // each change of the time

  QSize sizeHint() const override { return {232, 232}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  double radius() const;
  // The slot (0-11) nearest a point of the face; none near the centre.
  std::optional<int> slotAt(QPointF point) const;
  void pick(int slot);

  QTime m_time{12, 0};
  Hand m_hand = Hand::hours;
};

// The time picker's content: the time as text to type ("6:45 PM" or
// "18:45", read as people write it), the clock face and AM / PM. Typing
// moves the face; the face and the half of the day rewrite the text. While
// the text reads as no time, an explanation shows and the time is none.
class TimeDial : public QWidget {
 public:
  explicit TimeDial(QTime initial, QWidget* parent = nullptr);

  std::optional<QTime> time() const;
  void setTime(QTime time);
  QLineEdit* textField() const { return m_text; }
  ClockFace* face() const { return m_face; }

  std::function<void(bool valid)> onValidity;

 private:
  void show(QTime time, bool rewriteText);
  void typed(const QString& text);

  QLineEdit* m_text;
  QLabel* m_problem;
  ClockFace* m_face;
  QPushButton* m_am;
  QPushButton* m_pm;
  bool m_valid = true;
};

}  // namespace qv::core::ui
