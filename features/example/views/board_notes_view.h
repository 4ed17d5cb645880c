#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::example {

// A board's notes, one line each, pinned ones first and marked.
class BoardNotesView : public platform::state::ConsumerWidget {
 public:
  explicit BoardNotesView(QString boardId, QWidget* parent = nullptr);

  // The lines as shown, top to bottom.
  QStringList shownLines() const;

 protected:
  void render() override;

 private:
  QString m_boardId;
  QVBoxLayout* m_rows;
};

}  // namespace qv::example
