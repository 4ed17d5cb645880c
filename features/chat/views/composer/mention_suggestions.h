#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "features/chat/models/thread_people.h"

namespace qv::chat {

// The people the composer offers after "@", above it: one dense row each
// (the name, "Unnamed player" without one), at most 220 pixels tall, a
// rule along the bottom. A tap picks the person.
class MentionSuggestions : public QWidget {
  Q_OBJECT

 public:
  explicit MentionSuggestions(std::function<void(const MentionCandidate&)> pick, QWidget* parent = nullptr);

  void setPeople(std::vector<MentionCandidate> people);
  const std::vector<MentionCandidate>& people() const { return m_people; }
  QList<QWidget*> rows() const;

  static constexpr int kMaxHeight = 220;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(const MentionCandidate&)> m_pick;
  std::vector<MentionCandidate> m_people;
  QWidget* m_column;
};

}  // namespace qv::chat
