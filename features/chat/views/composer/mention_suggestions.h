#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/chat/models/thread_people.h"

class QScrollArea;

namespace qv::chat {

// The people the composer offers after "@", above it: one dense row each
// (the name, "Unnamed player" without one), at most 220 pixels tall, a
// rule along the bottom. A tap picks the person; from the keyboard the
// composer moves a highlight with the arrow keys and picks with Enter or
// Tab (the highlighted person, the first without a highlight).
class MentionSuggestions : public QWidget {
  Q_OBJECT

 public:
  explicit MentionSuggestions(std::function<void(const MentionCandidate&)> pick, QWidget* parent = nullptr);

  void setPeople(std::vector<MentionCandidate> people);
  const std::vector<MentionCandidate>& people() const { return m_people; }
  QList<QWidget*> rows() const;

  // Moves the highlight by `step` rows, wrapping; a new list starts with none.
  void moveHighlight(int step);
  std::optional<int> highlighted() const { return m_highlighted; }
  // Picks the highlighted person, or the first; false with nobody offered.
  bool pickHighlighted();

  static constexpr int kMaxHeight = 220;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(const MentionCandidate&)> m_pick;
  void showHighlight();

  std::vector<MentionCandidate> m_people;
  std::optional<int> m_highlighted;
  QWidget* m_column;
  QScrollArea* m_scroll;
};

}  // namespace qv::chat
