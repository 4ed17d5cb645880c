/*
 * Sends mouse and key events to widgets through QTest, refusing input that a person could not
 * give. Mouse functions first go through reach, which shows the window, scrolls to the widget and
 * turns the point into window coordinates; key functions start from the focused widget. Each press
 * or key is delivered under a DeletionWatch, whose check turns an outright deletion into a
 * std::logic_error, while unreachable targets throw InputRefused.
 */
#include "platform/testing/input/real_input.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "platform/testing/support/event_loop.h"

namespace qv::platform::testing {
namespace {

QString nameOf(const QWidget* widget) {
  const QString object = widget->objectName();
  const QString type = QString::fromLatin1(widget->metaObject()->className());
  return object.isEmpty() ? type : QStringLiteral("%1 \"%2\"").arg(type, object);
}

[[noreturn]] void refuse(const QWidget* widget, const char* why) {
  throw InputRefused((nameOf(widget) + QStringLiteral(": ") + QLatin1String(why)).toStdString());
}

// The window's handle and the point in it, after checking that a person
// could reach the widget there.
struct Target {
  QWindow* handle = nullptr;
  QPoint at;
};

// A person scrolls to what stands below the fold: every scroll area around
// the widget brings it into view, innermost first.
// Scrolling may rebuild what it moves, so the areas are listed first and
// each is checked before it scrolls.
void scrollIntoView(QWidget* widget) {
  std::vector<QPointer<QScrollArea>> areas;
  for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(up)) areas.emplace_back(area);
  }
  const QPointer<QWidget> target(widget);
  for (const QPointer<QScrollArea>& area : areas) {
    if (!target) return;
    // An earlier scroll may have taken the widget out of this area's contents, and only a
    // descendant of the contents can be brought into view.
    if (area && area->widget() && area->widget()->isAncestorOf(target)) area->ensureWidgetVisible(target, 0, 0);
  }
}

// Showing, settling and scrolling come before the checks, so visibility, enabled state and
// position are judged on the resulting layout.
Target reach(QWidget* widget, std::optional<QPoint> position) {
  if (!widget) throw InputRefused("real input: no widget to press");
  const QPointer<QWidget> alive(widget);
  QWidget* window = widget->window();
  showForInput(*window);
  if (alive) scrollIntoView(widget);
  // The page it was on went while the window settled: nothing to press.
  if (!alive) throw InputRefused("real input: the widget went away before it could be pressed");
  if (!widget->isVisible()) refuse(widget, "is not visible");
  if (!widget->isEnabled()) refuse(widget, "is disabled");
  // Without a position the centre is used: a widget of 100 by 40 has x from 0 to 99 and y from 0
  // to 39, so its centre is (49, 19), and a given x of 100 is refused.
  const QPoint local = position.value_or(widget->rect().center());
  if (!widget->rect().contains(local)) refuse(widget, "the point lies outside the widget");
  const QPoint at = widget->mapTo(window, local);
  if (!window->rect().contains(at)) refuse(widget, "stands outside its window");
  // childAt gives the deepest visible child at the point, or null where there is none. A hit
  // inside the widget, such as a label within a card, counts as reaching it; a sibling or an
  // ancestor does not.
  QWidget* hit = window->childAt(at);
  if (hit && hit != widget && !widget->isAncestorOf(hit)) {
    throw InputRefused(
        (nameOf(widget) + QStringLiteral(": covered by ") + nameOf(hit) + QStringLiteral(" at that point"))
            .toStdString());
  }
  return {window->windowHandle(), at};
}

// Watches the widget an input goes to, and its ancestors, while the input
// is delivered: one of them deleted outright (not by deleteLater) means a
// handler deleted the widget delivering its event. In the app that is a
// use after free that may or may not crash; here it always fails.
class DeletionWatch : public QObject {
 public:
  explicit DeletionWatch(QWidget* widget) : m_name(nameOf(widget)) {
    // The chain keeps addresses for comparison and never dereferences them, so entries may outlive
    // their objects.
    for (QObject* object = widget; object; object = object->parent()) m_chain.insert(object);
    qApp->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this] { m_outright = !m_deferred; });
  }
  ~DeletionWatch() override { qApp->removeEventFilter(this); }

  // Throws from here and not from the destructor, where an exception would end the process.
  void check() const {
    if (m_outright) {
      throw std::logic_error(
          (m_name + QStringLiteral(": deleted outright while its own event was delivered (use deleteLater)"))
              .toStdString());
    }
  }

 protected:
  // Qt delivers DeferredDelete before it deletes the object, so a deleteLater on the widget or an
  // ancestor sets m_deferred first and m_outright stays false. A plain delete sends no such event,
  // so destroyed finds m_deferred false and sets m_outright. Returning false lets the events
  // through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DeferredDelete && m_chain.contains(watched)) m_deferred = true;
    return false;
  }

 private:
  QString m_name;
  std::unordered_set<QObject*> m_chain;
  bool m_deferred = false;
  bool m_outright = false;
};

QWidget* keyTarget() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

}  // namespace

// The size is set before showing, so a hidden window first appears at it. A window already visible
// and active skips both waits and just settles.
void showForInput(QWidget& window, std::optional<QSize> size) {
  if (size) window.resize(*size);
  if (!window.isVisible()) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) refuse(&window, "was never exposed");
  }
  if (QApplication::activeWindow() != &window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) refuse(&window, "never became active");
  }
  settle();
}

void click(QWidget* widget, std::optional<QPoint> position) {
  const Target target = reach(widget, position);
  QTest::mouseMove(target.handle, target.at);
  {
    // The block ends the watch before settle, so widgets deleted by work run there are not held
    // against the input.
    const DeletionWatch watch(widget);
    QTest::mouseClick(target.handle, Qt::LeftButton, Qt::NoModifier, target.at);
    watch.check();
  }
  settle();
}

void doubleClick(QWidget* widget, std::optional<QPoint> position) {
  const Target target = reach(widget, position);
  QTest::mouseMove(target.handle, target.at);
  {
    const DeletionWatch watch(widget);
    QTest::mouseDClick(target.handle, Qt::LeftButton, Qt::NoModifier, target.at);
    watch.check();
  }
  settle();
}

void longPress(QWidget* widget, int holdMs, std::optional<QPoint> position) {
  const Target target = reach(widget, position);
  QPointer<QWindow> handle = target.handle;
  QTest::mouseMove(handle, target.at);
  {
    const DeletionWatch watch(widget);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, target.at);
    QTest::qWait(holdMs);
    // The wait runs the event loop, so the window may have been destroyed by now; the release is
    // then left out.
    if (handle) QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, target.at);
    watch.check();
  }
  settle();
}

void rightClick(QWidget* widget, std::optional<QPoint> position) {
  const Target target = reach(widget, position);
  QTest::mouseMove(target.handle, target.at);
  {
    const DeletionWatch watch(widget);
    QTest::mouseClick(target.handle, Qt::RightButton, Qt::NoModifier, target.at);
    watch.check();
  }
  settle();
}

void typeInto(QWidget* field, const QString& text) {
  click(field, std::nullopt);
  QWidget* focus = QApplication::focusWidget();
  // The focus may sit on a child, as in a composite field with a line edit inside.
  if (!focus || (focus != field && !field->isAncestorOf(focus))) refuse(field, "a click did not give it the focus");
  typeText(text);
}

void typeText(const QString& text) {
  QPointer<QWidget> target = QApplication::focusWidget();
  if (!target) throw InputRefused("real input: nothing holds the focus to type into");
  // Each character gets its own watch and a new check that the field exists: with "ab", a field
  // gone after "a" is refused before "b" is sent. The target stays the same even if the focus
  // moves meanwhile.
  for (const QChar character : text) {
    if (!target) throw InputRefused("real input: the focused field went away while typing");
    const DeletionWatch watch(target);
    QTest::keyClicks(target, QString(character));
    watch.check();
  }
  settle();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // Falls back to the active window, so a shortcut works with no widget focused; null means
  // neither exists.
  QWidget* target = keyTarget();
  if (!target) throw InputRefused("real input: no focused widget or active window for a key");
  {
    const DeletionWatch watch(target);
    QTest::keyClick(target, key, modifiers);
    watch.check();
  }
  settle();
}

}  // namespace qv::platform::testing
