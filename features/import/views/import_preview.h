#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
class PavEyebrow;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::importing {

class ImportRowList;

// None at or under the limit; else "One import can add at most 200 players
// - this file has 201. Split it into smaller files and import each one.".
std::optional<QString> importLimitText(int count, int limit, const QString& noun);

// What the preview says about the rows; it changes with every fix.
struct ImportPreviewSummary {
  QString title;  // "Review 12 players"
  int readyCount = 0;
  int needsFixCount = 0;
  QString submitLabel;                   // "Invite 10 players"
  std::function<void()> submit;          // none: the button shows disabled
  std::optional<QString> overLimitText;  // also disables the button
};

// The preview: title and counts, the file name and the columns it has that
// were not recognised, the list of rows (under a header row when wide)
// scrolling in the rest of the height, then the over-limit line, the flow's
// note and the submit button.
class ImportPreview : public QWidget {
 public:
  ImportPreview(bool wide, std::optional<QString> fileName, std::optional<QString> unknownColumns, QString note,
                const std::vector<std::optional<double>>& widths, const QStringList& titles, ImportRowList* rows,
                QWidget* parent = nullptr);

  void setSummary(ImportPreviewSummary summary);
  ImportRowList* rows() const { return m_rows; }
  core::ui::PavButton* submitButton() const { return m_submit; }
  core::ui::PavEyebrow* countsLine() const { return m_counts; }
  core::ui::ThemedText* overLimitLine() const { return m_overLimit; }
  QWidget* headerRow() const { return m_header; }

 private:
  ImportRowList* m_rows;
  core::ui::ThemedText* m_title;
  QVBoxLayout* m_titleColumn;
  core::ui::PavEyebrow* m_counts = nullptr;
  std::pair<int, int> m_shownCounts;  // ready, needs a fix
  core::ui::ThemedText* m_overLimit;
  QHBoxLayout* m_bottom;
  core::ui::PavButton* m_submit = nullptr;
  bool m_submits = false;  // whether the button has an action
  QWidget* m_header = nullptr;
};

}  // namespace qv::importing
