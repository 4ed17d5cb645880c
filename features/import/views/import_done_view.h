#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/layout/theme_aware.h"

namespace qv::importing {

// One figure of a finished import: "3" over "captain invites created", in
// its colour when it has one.
struct ImportFigure {
  QString figure;
  QString label;
  std::optional<core::ui::ThemeColor> color;
};

// What a finished import says: a tile with the outcome's icon, the title, its
// figures in a row when it has any, what the server skipped when it
// skipped any, the body when there is one, and the button that leaves the
// screen.
class ImportDoneView : public QWidget {
 public:
  // Whether the import wrote anything: the done icon in the accent colour,
  // or an information icon in the muted one.
  enum class Outcome { done, nothingDone };
  ImportDoneView(QString title, QString buttonLabel, std::function<void()> action, std::optional<QString> body,
                 std::optional<QString> skipped = std::nullopt, std::vector<ImportFigure> figures = {},
                 Outcome outcome = Outcome::done, QWidget* parent = nullptr);

  // The figures' texts as shown: "3 captain invites created".
  const QStringList& figureTexts() const { return m_figureTexts; }

  static constexpr int kBodyMaxWidth = 420;

 private:
  QStringList m_figureTexts;
};

}  // namespace qv::importing
