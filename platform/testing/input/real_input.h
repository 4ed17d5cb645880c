#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>
#include <optional>
#include <stdexcept>

class QWidget;

namespace qv::platform::testing {

// A screen test presses and types as a person does: events go to the shown
// window and Qt routes them to whatever stands at that point, through the
// event loop. A handler that deletes the widget delivering its event fails
// here exactly as it crashes the app (under the sanitizers, at once).
//
// A widget inside scroll areas is scrolled into view first, as a person
// scrolls to it. Every helper throws InputRefused, naming the widget, when
// a person could not do what it asks: the widget is hidden, disabled,
// covered by another at that point, or the keys have nowhere to go. A
// widget deleted by its own handler throws a plain std::logic_error, as
// does whatever a handler lets out: those are faults, not refusals.
class InputRefused : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Shows the top-level window (at `size` when given), activates it and waits
// until it is exposed and active. The helpers below call it for the window
// of the widget they are given.
void showForInput(QWidget& window, std::optional<QSize> size = std::nullopt);

// Moves the mouse over the widget and clicks the left button at `position`
// (the widget's own coordinates, its centre by default), then settles.
void click(QWidget* widget, std::optional<QPoint> position = std::nullopt);
void doubleClick(QWidget* widget, std::optional<QPoint> position = std::nullopt);
// Presses at `position`, holds it for `holdMs` of real time, releases.
void longPress(QWidget* widget, int holdMs, std::optional<QPoint> position = std::nullopt);
// A right click, as a person opens a context menu.
void rightClick(QWidget* widget, std::optional<QPoint> position = std::nullopt);

// Clicks the field to focus it, then types `text` key by key into the
// widget that holds the focus, then settles. Throws when the click did not
// give the field (or a widget inside it) the focus.
void typeInto(QWidget* field, const QString& text);
// Types into whatever holds the focus now (a field a sheet focused on opening).
void typeText(const QString& text);
// One key press and release to the focused widget (the active window's when
// nothing is focused), then settles.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace qv::platform::testing
