#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qv::importing {

// What a finished import says: a tile with a done icon, the title, what the
// server skipped when it skipped any, the body when there is one, and the
// button that leaves the screen.
class ImportDoneView : public QWidget {
 public:
  ImportDoneView(QString title, QString buttonLabel, std::function<void()> action, std::optional<QString> body,
                 std::optional<QString> skipped = std::nullopt, QWidget* parent = nullptr);

  static constexpr int kBodyMaxWidth = 420;
};

}  // namespace qv::importing
