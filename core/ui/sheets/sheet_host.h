#pragma once

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

#include "core/theme/theme_scope.h"
#include "platform/async/task.h"

namespace qv::core::ui {

// How a sheet stands over its window.
enum class SheetPlacement {
  centered,    // a dialog in the middle, at most the content's maximum width
  bottom,      // a bottom sheet across the width, as tall as its content
  fullScreen,  // the whole window
};

struct SheetPresentation {
  SheetPlacement placement = SheetPlacement::centered;
  QColor barrier;
  bool dismissOnBarrierTap = true;
  bool dragDownToDismiss = false;
  QString accessibleName;        // what the barrier announces
  double maxHeightFraction = 1;  // of the window's height
};

// One look of a sheet: how it stands over the window and the frame that
// holds its body (built around the body it is handed).
struct SheetForm {
  SheetPresentation presentation;
  std::function<QWidget*(QWidget* body)> frame;
};

// A sheet's look on wide windows (840 and more) and on narrow ones. A sheet
// opened with both follows the window across that width while it is open.
struct SheetForms {
  SheetForm wide;
  SheetForm narrow;
};

// A part of a sheet's body that arranges itself by the form it stands in
// (its buttons in a row in a dialog, stacked across a bottom sheet): the
// host tells each one the form as the sheet opens and whenever it changes.
class FollowsSheetForm {
 public:
  virtual void setWide(bool wide) = 0;

 protected:
  ~FollowsSheetForm() = default;
};

// The result a sheet closes with, handed to whoever awaits it; a sheet that
// goes away without one completes with nothing.
class SheetOutcome {
 public:
  void finish(std::optional<QVariant> value);
  bool isFinished() const { return m_finished; }

  struct Awaiter {
    explicit Awaiter(std::shared_ptr<SheetOutcome> outcome) : outcome(std::move(outcome)) {}
    std::shared_ptr<SheetOutcome> outcome;
    bool await_ready() const noexcept { return outcome->m_finished; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { outcome->m_waiter = handle; }
    std::optional<QVariant> await_resume() const { return outcome->m_value; }
  };

 private:
  bool m_finished = false;
  std::optional<QVariant> m_value;
  std::coroutine_handle<> m_waiter;
};

// The layer over a window that holds one sheet: paints the barrier, places
// the content, dismisses on a barrier tap, Escape or a drag down. It stands
// over the whole window but is the theme scope of its content, wearing and
// following the theme of the view that opened it (a view in a dark scope of
// a light window opens a dark sheet), and handing down what that view was
// handed (its provider container, team, router). Given the wide and the
// narrow form, it moves the body from one frame to the other whenever the
// window crosses the wide threshold: the body stays the same widget, so
// what it holds (typed text, focus, scroll positions) stays.
class SheetHost : public ThemeScope {
  Q_OBJECT

 public:
  // Over the opener's window.
  SheetHost(QWidget* opener, QWidget* content, SheetPresentation presentation);
  // Over the opener's window, in the form for its width.
  SheetHost(QWidget* opener, QWidget* body, SheetForms forms);
  ~SheetHost() override;

  // The first close wins; later ones do nothing.
  void close(std::optional<QVariant> result);
  // What stands over the window: the frame of the current form around the
  // body, or the content as given.
  QWidget* content() const { return m_content; }
  QWidget* body() const { return m_body; }
  const SheetPresentation& presentation() const { return m_presentation; }
  std::shared_ptr<SheetOutcome> outcome() const { return m_outcome; }
  // Where the content stands for the window's current size.
  QRect contentGeometry() const;

  // The sheet holding the widget, or nullptr.
  static SheetHost* of(const QWidget* inside);
  // The topmost sheet over the widget's window, or nullptr.
  static SheetHost* topmost(const QWidget* widget);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  // Into the other form when the window crossed the wide threshold.
  void followWidth();
  // Hands the current form to the parts of the body that follow it.
  void tellForm();

  QWidget* m_content;
  QWidget* m_body;
  SheetPresentation m_presentation;
  std::optional<SheetForms> m_forms;
  bool m_wide = false;
  std::shared_ptr<SheetOutcome> m_outcome;
  std::optional<QPointF> m_dragStart;
  double m_dragOffset = 0;
  bool m_closing = false;
  // What held the focus before the sheet opened (a field of the sheet below,
  // when nested): it gets the focus back, so Escape goes on closing.
  QPointer<QWidget> m_focusBefore;
};

// Shows the content over the context's window and completes with the value
// it is closed with, or nothing when it is dismissed.
platform::async::Task<std::optional<QVariant>> presentSheet(QWidget* context, QWidget* content,
                                                            SheetPresentation presentation);
// The same for a sheet that follows the window's width.
platform::async::Task<std::optional<QVariant>> presentSheet(QWidget* context, QWidget* body, SheetForms forms);

// Closes the sheet holding the widget (a cancel passes no result). False
// when the widget is in no sheet.
bool closeNearestSheet(const QWidget* inside, std::optional<QVariant> result = std::nullopt);

}  // namespace qv::core::ui
