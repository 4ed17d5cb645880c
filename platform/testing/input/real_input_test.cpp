/*
 * Drives the input helpers against small windows that are really shown, and checks that a press or
 * key reaches its widget or that the helper throws. All but the key-handler test build a Window,
 * whose constructor shows it, and then act through the helpers as a screen test would. The
 * throwing cases expect std::logic_error, the base of InputRefused, so they accept a refusal and a
 * handler's fault alike.
 */
#include "platform/testing/input/real_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace qv::platform::testing {
namespace {

// Members initialise in declaration order, so root exists before button and field take it as their
// parent. Root owns both and deletes whatever children are left when it goes.
struct Window {
  std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
  QPushButton* button = new QPushButton(QStringLiteral("Press"), root.get());
  QLineEdit* field = new QLineEdit(root.get());
  Window() {
    auto* layout = new QVBoxLayout(root.get());
    layout->addWidget(button);
    layout->addWidget(field);
    showForInput(*root, QSize(300, 200));
  }
};

TEST(RealInput, ClickGoesThroughTheWindowToTheWidgetUnderThePoint) {
  Window window;
  int clicks = 0;
  QObject::connect(window.button, &QPushButton::clicked, [&] { ++clicks; });
  click(window.button);
  EXPECT_EQ(clicks, 1);
}

TEST(RealInput, AHandlerThatDeletesItsWidgetStillReturnsCleanly) {
  Window window;
  // deleteLater is the sound way: the click finishes before the widget goes.
  QObject::connect(window.button, &QPushButton::clicked, window.button, &QObject::deleteLater);
  click(window.button);
  // click() settles before it returns, and settling runs deferred deletes, so the button is
  // already gone here.
  EXPECT_EQ(window.root->findChild<QPushButton*>(), nullptr);
}

TEST(RealInput, AClickHandlerThatDeletesItsWidgetOutrightFailsTheClick) {
  Window window;
  // Turns null when the button is destroyed, which the plain pointer in window cannot show.
  QPointer<QPushButton> button = window.button;
  QObject::connect(window.button, &QPushButton::clicked, [&] { delete button; });
  EXPECT_THROW(click(window.button), std::logic_error);
  EXPECT_TRUE(button.isNull());
}

// A key handler that deletes its own widget.
struct SelfDeletingOnKey : QWidget {
  SelfDeletingOnKey() { setFocusPolicy(Qt::StrongFocus); }
  void keyPressEvent(QKeyEvent* event) override {
    event->accept();
    delete this;
  }
};

TEST(RealInput, AKeyHandlerThatDeletesItsWidgetOutrightFailsTheKey) {
  auto root = std::make_unique<QWidget>();
  QPointer<QWidget> field = new SelfDeletingOnKey;
  (new QVBoxLayout(root.get()))->addWidget(field);
  showForInput(*root, QSize(200, 100));
  // pressKey sends to the focused widget, so the focus must be here before the key.
  field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), field.data());
  EXPECT_THROW(pressKey(Qt::Key_Return), std::logic_error);
  EXPECT_TRUE(field.isNull());
}

TEST(RealInput, RefusesWhatAPersonCouldNotPress) {
  Window window;
  window.button->setEnabled(false);
  EXPECT_THROW(click(window.button), std::logic_error);
  window.button->setEnabled(true);

  // The cover is not in the layout, so it keeps the geometry given here; raise() puts it above the
  // button at the point click() would press.
  auto* cover = new QWidget(window.root.get());
  cover->setGeometry(window.button->geometry());
  cover->show();
  cover->raise();
  EXPECT_THROW(click(window.button), std::logic_error);
  delete cover;

  window.button->hide();
  EXPECT_THROW(click(window.button), std::logic_error);
}

TEST(RealInput, TypesIntoTheFieldItFocused) {
  Window window;
  typeInto(window.field, QStringLiteral("Pia 12"));
  EXPECT_EQ(window.field->text(), QStringLiteral("Pia 12"));
  pressKey(Qt::Key_Backspace);
  EXPECT_EQ(window.field->text(), QStringLiteral("Pia 1"));

  // NoFocus keeps the click from focusing the field, and clearFocus drops the focus left from the
  // typing above; without both, typeInto would find the focus it asks for.
  window.field->setFocusPolicy(Qt::NoFocus);
  window.field->clearFocus();
  EXPECT_THROW(typeInto(window.field, QStringLiteral("x")), std::logic_error);
}

}  // namespace
}  // namespace qv::platform::testing
