#pragma once

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <coroutine>
#include <memory>
#include <optional>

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
  QString accessibleName;  // what the barrier announces
};

// The result a sheet closes with, handed to whoever awaits it; a sheet that
// goes away without one completes with nothing.
class SheetOutcome {
 public:
  void finish(std::optional<QVariant> value);
  bool isFinished() const { return finished_; }

  struct Awaiter {
    explicit Awaiter(std::shared_ptr<SheetOutcome> outcome) : outcome(std::move(outcome)) {}
    std::shared_ptr<SheetOutcome> outcome;
    bool await_ready() const noexcept { return outcome->finished_; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { outcome->waiter_ = handle; }
    std::optional<QVariant> await_resume() const { return outcome->value_; }
  };

 private:
  bool finished_ = false;
  std::optional<QVariant> value_;
  std::coroutine_handle<> waiter_;
};

// The layer over a window that holds one sheet: paints the barrier, places
// the content, dismisses on a barrier tap, Escape or a drag down.
class SheetHost : public QWidget {
  Q_OBJECT

 public:
  SheetHost(QWidget* window, QWidget* content, SheetPresentation presentation);
  ~SheetHost() override;

  // The first close wins; later ones do nothing.
  void close(std::optional<QVariant> result);
  QWidget* content() const { return content_; }
  const SheetPresentation& presentation() const { return presentation_; }
  std::shared_ptr<SheetOutcome> outcome() const { return outcome_; }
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

  QWidget* content_;
  SheetPresentation presentation_;
  std::shared_ptr<SheetOutcome> outcome_;
  std::optional<QPointF> dragStart_;
  double dragOffset_ = 0;
  bool closing_ = false;
};

// Shows the content over the context's window and completes with the value
// it is closed with, or nothing when it is dismissed.
platform::async::Task<std::optional<QVariant>> presentSheet(QWidget* context, QWidget* content,
                                                            SheetPresentation presentation);

// Closes the sheet holding the widget (a cancel passes no result). False
// when the widget is in no sheet.
bool closeNearestSheet(const QWidget* inside, std::optional<QVariant> result = std::nullopt);

}  // namespace qv::core::ui
