#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qv::importing {

struct ImportStartTexts {
  QString title;     // "Import players"
  QString subtitle;  // under it, muted
  QStringList required;
  QStringList optional;
  QString templateName;  // the file "Download template" saves
  QString templateText;
};

// The start of an import: the heading, the card to choose a file, and the
// card of expected columns with the template download; stacked when
// narrow, the columns card 280 wide at the right when wide.
class ImportStartView : public QWidget {
 public:
  ImportStartView(bool wide, ImportStartTexts texts, std::function<void()> choose,
                  std::function<void()> downloadTemplate, QWidget* parent = nullptr);

  static constexpr int kTemplateCardWidth = 280;
};

}  // namespace qv::importing
