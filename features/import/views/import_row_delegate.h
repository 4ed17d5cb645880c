#pragma once

#include <QHash>
#include <QRectF>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/ui/lists/pav_list_delegate.h"
#include "features/import/views/import_row_look.h"

namespace qv::importing {

class ImportRowEditor;

// Where the parts of a preview row go within its width, in the row's own
// coordinates. The cells point into the look they were made from.
struct ImportRowGeometry {
  struct Placed {
    const ImportCellLook* cell;
    QRectF rect;
    bool asField;  // a latched editable cell: an editor, not text
  };
  QRectF icon;
  std::vector<Placed> cells;  // the primary cell first
  std::optional<QRectF> issue;
  std::optional<QRectF> choice;       // the tinted panel
  std::optional<QRectF> choiceText;   // within it
  std::vector<QRectF> choiceOptions;  // the pills, within it
  int height = 0;                     // the bottom rule included
};

// The rows of an import preview, painted from the flow's look of each row:
// wide, one table row by the column widths with the issue line under the
// primary cell; narrow, the first line over the secondary lines and the
// issue. An editable cell turns into a field the first time it shows
// flagged and stays one while the delegate lives (the latch); only rows with
// such a field get an editor widget (ImportRowEditor), the rest are paint.
class ImportRowDelegate : public core::ui::PavListDelegate {
 public:
  // The wide layout's columns: one width each (none: flexible) and the titles of its header.
  ImportRowDelegate(bool wide, std::vector<std::optional<double>> widths, QStringList titles,
                    QObject* parent = nullptr);
  ~ImportRowDelegate() override;

  bool isWide() const { return m_wide; }
  const std::vector<std::optional<double>>& columnWidths() const { return m_widths; }
  const QStringList& columnTitles() const { return m_titles; }
  // The row as the flow shows it; `latched` keeps a field's line shown while it is edited.
  virtual ImportRowLook lookAt(const QModelIndex& index, unsigned latched) const = 0;
  // The user's whole new text in one field of the row.
  virtual void edit(const QModelIndex& index, int field, const QString& text) const = 0;
  // The option the user picked of the row's choice; a flow with choices
  // overrides it.
  virtual void choose(const QModelIndex& index, int option) const;
  // Whether the row shows as an editor: a latched field or a choice.
  bool needsEditor(const QModelIndex& index) const;

  // The row's fields that show as editors, one bit each.
  unsigned latchedFields(const QModelIndex& index) const;
  // Latches the fields the row shows flagged now; true when that adds one.
  bool latchFlagged(const QModelIndex& index);
  // A field's height, taken from a real field in the view's theme.
  int fieldHeight() const { return m_fieldHeight; }
  void setFieldHeight(int height);
  // Heights are measured lazily: the layout takes a kept height, or for a
  // row not measured yet the estimate (the usual height of the first rows
  // measured at the width), so that laying out a file of any length
  // measures a few rows only. The list measures the rows it shows and the
  // others a slice at a time.
  // Measures the row at the width and keeps its height; true when that
  // differs from the height the layout took for it.
  bool measure(const core::AppTheme& theme, const QModelIndex& index, int width) const;
  // Whether the row has a kept height at the width.
  bool isMeasured(const QModelIndex& index, int width) const;
  // The height the layout takes for the row now.
  int layoutHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const;
  void forgetHeight(const QModelIndex& index) const;
  void forgetHeights() const;
  // The width rows are measured at, whatever width the view asks for (the
  // list's width as if its scroll bar showed); none: the view's.
  void setMeasureWidth(int width) { m_measureWidth = width; }
  // The model's rows moved: their kept heights move with them.
  void rowsInserted(int first, int count) const;
  void rowsRemoved(int first, int count) const;

  ImportRowGeometry geometry(const core::AppTheme& theme, const ImportRowLook& look, unsigned latched,
                             double width) const;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  void paintRow(QPainter& painter, const Row& row) const override;
  int rowHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const override;
  std::optional<int> keptRowHeight(const QModelIndex& index, int width) const override;

 private:
  struct Measure;
  Measure& measureOf(const core::TextStyle& style) const;
  int linesOf(const core::TextStyle& style, const QString& text, double width, int maxLines) const;
  double heightOf(const core::AppTheme& theme, const ImportCellLook& cell, double width, bool asField) const;
  ImportRowGeometry wideGeometry(const core::AppTheme& theme, const ImportRowLook& look, unsigned latched,
                                 double width) const;
  ImportRowGeometry narrowGeometry(const core::AppTheme& theme, const ImportRowLook& look, unsigned latched,
                                   double width) const;
  void placeFields(ImportRowEditor* editor, const QModelIndex& index) const;
  double placeChoice(ImportRowGeometry& geometry, const core::AppTheme& theme, const ImportChoiceLook& choice,
                     double left, double top, double width) const;
  void paintChoice(QPainter& painter, const ImportRowGeometry& geometry, const QPointF& origin,
                   const core::AppTheme& theme, const ImportChoiceLook& choice, bool editorShown) const;
  bool hasEditor(const QModelIndex& index) const;

  bool m_wide;
  std::vector<std::optional<double>> m_widths;
  QStringList m_titles;
  int m_fieldHeight = 36;
  int exactHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const;
  void keepWidth(int width) const;
  int estimate(const core::AppTheme& theme, const QModelIndex& index, int width) const;

  QHash<QString, unsigned> m_latched;
  // Kept heights by row at m_heightsWidth, -1 for a row not measured.
  mutable std::vector<int> m_heights;
  mutable int m_heightsWidth = -1;
  mutable int m_estimate = -1;
  int m_measureWidth = 0;
  mutable std::vector<Measure> m_measures;
};

// The style a cell's text is set in.
core::TextStyle importCellStyle(const core::AppTheme& theme, const ImportCellLook& cell);

}  // namespace qv::importing
