#pragma once

#include <QWidget>
#include <vector>

#include "features/chat/models/thread_people.h"

namespace qv::chat {

// "Seen by": the readers who saw the message, latest first, then those
// who never read the thread ("Not read yet").
class SeenBySheet : public QWidget {
  Q_OBJECT

 public:
  SeenBySheet(const std::vector<ChatReader>& seen, const std::vector<ChatReader>& readers, QWidget* parent = nullptr);
};

void showSeenBySheet(QWidget* context, const std::vector<ChatReader>& seen, const std::vector<ChatReader>& readers);

}  // namespace qv::chat
