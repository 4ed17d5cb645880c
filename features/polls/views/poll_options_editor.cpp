#include "features/polls/views/poll_options_editor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/polls/models/poll_paths.h"

namespace qv::polls {

namespace {

namespace ui = core::ui;

constexpr int kStartingOptions = 2;

}  // namespace

PollOptionField::PollOptionField(int index, QLineEdit* edit, std::function<void()> remove, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_edit(edit), m_removable(static_cast<bool>(remove)) {
  setObjectName(QStringLiteral("poll_option_field_%1").arg(index));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  m_number =
      new ui::ThemedText(QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0')),
                         [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); });
  row->addWidget(m_number);
  m_edit->setParent(this);
  m_edit->setPlaceholderText(QStringLiteral("Option %1").arg(index + 1));
  row->addWidget(m_edit, 1);
  if (m_removable) {
    m_remove = new ui::PavIconButton(QStringLiteral("close"), std::move(remove),
                                     {.size = 32, .iconSize = 18, .tooltip = QStringLiteral("Remove option")});
  } else {
    m_remove = new ui::ThemedIcon(QStringLiteral("drag_handle"), 20,
                                  [](const core::AppTheme& theme) { return theme.pav.faint; });
  }
  row->addWidget(m_remove);
  applyFont();
}

QString PollOptionField::numberText() const { return m_number->text(); }

// The rows are made before the editor stands under its theme: the colours
// copied into the line's palette are read again when the row is shown. A row
// the editor has replaced still gets its late events (a polish, its removal
// from the tree) outside any theme; the line is the new row's by then.
bool PollOptionField::event(QEvent* event) {
  const bool holdsLine = m_edit && m_edit->parentWidget() == this;
  if (holdsLine && (core::isPaletteThemeEvent(event) || core::isThemeFrameEvent(event))) applyFont();
  return ThemeAware<QWidget>::event(event);
}

void PollOptionField::applyFont() {
  const core::AppTheme& theme = core::themeOf(this);
  m_edit->setFont(theme.text.bodyLarge.font());
  QPalette palette = m_edit->palette();
  palette.setColor(QPalette::Text, theme.scheme.onSurface);
  palette.setColor(QPalette::PlaceholderText, theme.pav.placeholder);
  palette.setColor(QPalette::Base, Qt::transparent);
  m_edit->setPalette(palette);
}

AddOptionButton::AddOptionButton(std::function<void()> add, QWidget* parent) : InkPressable(parent) {
  setObjectName(QStringLiteral("add_option_button"));
  setAction(std::move(add));
  setAccessibleName(QStringLiteral("Add an option"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AddOptionButton::sizeHint() const { return {200, 44}; }

void AddOptionButton::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRect(QRectF(rect()));
  paintStateLayer(painter, shape, theme.scheme.onSurface);
  const core::TextStyle label = theme.text.labelLarge.withColor(theme.pav.accent);
  core::paintIcon(painter, QRectF(0, (height() - 20) / 2.0, 20, 20), QStringLiteral("add"), label.color, 20);
  painter.setFont(label.font());
  painter.setPen(label.color);
  painter.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Add an option"));
}

PollOptionsEditor::PollOptionsEditor(QWidget* parent)
    : QWidget(parent), m_list(new QWidget(this)), m_add(new AddOptionButton([this] { addOption(); })) {
  setObjectName(QStringLiteral("poll_options_editor"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(
      new ui::PavEyebrow({{QStringLiteral("OPTIONS"), [](const core::AppTheme& theme) { return theme.pav.muted; }}}));
  auto* list = new QVBoxLayout(m_list);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  column->addWidget(m_list);
  column->addWidget(m_add);
  for (int i = 0; i < kStartingOptions; ++i) addOption();
}

void PollOptionsEditor::addOption() {
  auto* edit = new QLineEdit;
  edit->setFrame(false);
  edit->setMaxLength(int(kMaxPollTextLength));
  QObject::connect(edit, &QLineEdit::textChanged, this, [this] {
    if (onChanged) onChanged();
  });
  m_edits.push_back(edit);
  rebuild();
}

void PollOptionsEditor::removeOption(int index) {
  if (m_edits.size() <= size_t(kStartingOptions) || index < 0 || size_t(index) >= m_edits.size()) return;
  QLineEdit* removed = m_edits[size_t(index)];
  m_edits.erase(m_edits.begin() + index);
  core::ui::discardWidget(removed);
  rebuild();
  if (onChanged) onChanged();
}

QStringList PollOptionsEditor::texts() const {
  QStringList texts;
  for (const QLineEdit* edit : m_edits) texts << edit->text();
  return texts;
}

void PollOptionsEditor::rebuild() {
  // The lines move into the new rows; the old rows go without them.
  for (QLineEdit* edit : m_edits) edit->setParent(m_list);
  for (PollOptionField* field : m_fields) core::ui::discardWidget(field);
  m_fields.clear();
  auto* list = static_cast<QVBoxLayout*>(m_list->layout());
  const bool removable = m_edits.size() > size_t(kStartingOptions);
  for (size_t i = 0; i < m_edits.size(); ++i) {
    const int index = int(i);
    std::function<void()> remove;
    if (removable)
      remove = [this, index] {
        QMetaObject::invokeMethod(
            this, [this, index] { removeOption(index); }, Qt::QueuedConnection);
      };
    auto* field = new PollOptionField(index, m_edits[i], std::move(remove), m_list);
    m_fields.push_back(field);
    list->addWidget(field);
    m_edits[i]->show();
  }
  orderTabs();
}

// Tab goes down the options as they read, then to "Add an option"; the lines
// moved into new rows would otherwise keep the order they were made in. Qt
// orders only views of one window: the order is set again once the editor
// shows in the window it was placed in after it was built.
void PollOptionsEditor::orderTabs() {
  QWidget* previous = m_edits.front();
  for (QLineEdit* edit : m_edits) {
    if (edit != previous) QWidget::setTabOrder(previous, edit);
    previous = edit;
  }
  QWidget::setTabOrder(previous, m_add);
}

void PollOptionsEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  orderTabs();
}

}  // namespace qv::polls
