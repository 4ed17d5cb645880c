/*
 * Checks which widget the asynchronous views show after each change of value, and whether that
 * widget is kept, updated in place or built anew. Most checks compare the current() pointer and a
 * build counter: the same pointer means the content survived, a higher count means the builder
 * ran. The scroll and focus tests need a real shown window, so they lay out a page and process
 * events before they measure. The pair tests reach the content through the inner view, and the
 * last tests cover the error card's own layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_text.h"

namespace qv::core::ui {
namespace {

using platform::state::AsyncValue;

// Makes the exception pointer without throwing; the stack text is a fixed placeholder, since these
// tests do not compare it.
AsyncValue<int> failed(const char* message) {
  return AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error(message)), QStringLiteral("#0 here"));
}

// Counts builder runs. The returned lambda captures this, so a Built has to outlive the view that
// uses it; the tests declare it first for that reason.
struct Built {
  int calls = 0;
  AsyncValueView<int>::Builder builder() {
    return [this](const int& value) {
      ++calls;
      return new ThemedText(QString::number(value), [](const AppTheme& theme) { return theme.text.bodyMedium; });
    };
  }
};

// The unchecked cast is valid only for content made as a ThemedText, so check shown() first where
// an error card or spinner could be current.
QString shownText(QWidget* widget) { return static_cast<ThemedText*>(widget)->text(); }

TEST(AsyncValueViewTest, SpinnerWhileFirstLoadingThenContent) {
  Built built;
  AsyncValueView<int> view(AsyncValue<int>::loading(), built.builder());
  EXPECT_EQ(view.shown(), AsyncValueViewBase::Shown::loading);
  EXPECT_NE(dynamic_cast<PavSpinner*>(view.current()), nullptr);
  view.setValue(AsyncValue<int>::data(7));
  EXPECT_EQ(view.shown(), AsyncValueViewBase::Shown::content);
  EXPECT_EQ(shownText(view.current()), QStringLiteral("7"));
}

// No updater is set here, so new data runs the builder, while a refreshing value returns early
// from setValue() and touches nothing.
TEST(AsyncValueViewTest, RefreshKeepsTheContentUntilNewDataOrError) {
  Built built;
  AsyncValueView<int> view(AsyncValue<int>::data(1), built.builder());
  QWidget* content = view.current();
  view.setValue(AsyncValue<int>::data(1).refreshing());
  EXPECT_EQ(view.current(), content);
  // Still the one build from the constructor: the refresh did not run the builder.
  EXPECT_EQ(built.calls, 1);
  view.setValue(AsyncValue<int>::data(2));
  EXPECT_EQ(shownText(view.current()), QStringLiteral("2"));
  view.setValue(failed("offline"));
  ASSERT_NE(view.errorCard(), nullptr);
  EXPECT_EQ(view.errorCard()->title()->text(), QStringLiteral("This didn't load."));
  EXPECT_EQ(view.errorCard()->body()->text(), QStringLiteral("Check your connection and try again."));
  // A reload after the error keeps the card, not the spinner.
  EmptyStateCard* card = view.errorCard();
  // Kept because the value has an error and the error card is showing; both must hold for
  // setValue() to return early.
  view.setValue(failed("offline").refreshing());
  EXPECT_EQ(view.errorCard(), card);
}

// On the constructor's call shown() is still nothing, so there is no view to keep and the
// refreshing value's data 5 goes to the builder.
TEST(AsyncValueViewTest, BuiltFromTheEarlierResultWhenFirstSeenRefreshing) {
  Built built;
  AsyncValueView<int> view(AsyncValue<int>::data(5).refreshing(), built.builder());
  EXPECT_EQ(shownText(view.current()), QStringLiteral("5"));
}

TEST(AsyncValueViewTest, ScreenTitleAndBodyOnError) {
  Built built;
  AsyncValueView<int> view(failed("boom"), built.builder(),
                           {.errorTitle = QStringLiteral("Your teams didn't load."),
                            .errorBody = QStringLiteral("Ask whoever shared it for an up-to-date one.")});
  ASSERT_NE(view.errorCard(), nullptr);
  EXPECT_EQ(view.errorCard()->title()->text(), QStringLiteral("Your teams didn't load."));
  EXPECT_EQ(view.errorCard()->body()->text(), QStringLiteral("Ask whoever shared it for an up-to-date one."));
  // An error does not reach the builder, even as the first value.
  EXPECT_EQ(built.calls, 0);
}

TEST(AsyncValueViewTest, CustomLoadingView) {
  Built built;
  QWidget* loading = nullptr;
  // The lambda runs inside the view's constructor, so loading is already set when the next line
  // compares it.
  AsyncValueView<int> view(AsyncValue<int>::loading(), built.builder(),
                           {.loadingView = [&] { return loading = paddedSpinner(QMargins(28, 28, 28, 28)); }});
  EXPECT_EQ(view.current(), loading);
}

TEST(AsyncValueViewTest, AnUpdaterBringsShownContentToNewDataInPlace) {
  Built built;
  AsyncValueView<int> view(AsyncValue<int>::data(1), built.builder());
  std::vector<int> updates;
  // Set after construction, so the first value 1 went through the builder and is not in updates.
  view.setUpdater([&](QWidget* content, const int& value) {
    updates.push_back(value);
    static_cast<ThemedText*>(content)->setText(QString::number(value));
  });
  QWidget* content = view.current();
  view.setValue(AsyncValue<int>::data(2));
  EXPECT_EQ(view.current(), content);
  EXPECT_EQ(shownText(content), QStringLiteral("2"));
  EXPECT_EQ(updates, std::vector<int>{2});
  EXPECT_EQ(built.calls, 1);
  // Loading and error still take the content's place; data after them builds anew.
  view.setValue(failed("offline"));
  EXPECT_NE(view.errorCard(), nullptr);
  // The error card is showing now, so the updater is skipped although it is set: builds go from 1
  // to 2 and updates stay at one entry.
  view.setValue(AsyncValue<int>::data(3));
  EXPECT_EQ(shownText(view.current()), QStringLiteral("3"));
  EXPECT_EQ(built.calls, 2);
  EXPECT_EQ(updates.size(), 1u);
}

// A partial updater takes what it can (even values here) and leaves the
// rest to the builder.
TEST(AsyncValueViewTest, APartialUpdaterFallsBackToBuildingAnew) {
  Built built;
  AsyncValueView<int> view(AsyncValue<int>::data(1), built.builder());
  // The value 2 is taken in place and keeps the widget; 3 returns false, so setValue() goes on to
  // the builder and replaces it.
  view.setPartialUpdater([](QWidget* content, const int& value) {
    if (value % 2 != 0) return false;
    static_cast<ThemedText*>(content)->setText(QString::number(value));
    return true;
  });
  QWidget* content = view.current();
  view.setValue(AsyncValue<int>::data(2));
  EXPECT_EQ(view.current(), content);
  EXPECT_EQ(shownText(content), QStringLiteral("2"));
  EXPECT_EQ(built.calls, 1);
  view.setValue(AsyncValue<int>::data(3));
  // The old widget is only queued for deletion, so it still holds its address and the new one
  // cannot share it.
  EXPECT_NE(view.current(), content);
  EXPECT_EQ(shownText(view.current()), QStringLiteral("3"));
  EXPECT_EQ(built.calls, 2);
}

// Content as a screen builds it: a scrolling column of n fields.
QWidget* fieldsPage(int n) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  for (int i = 0; i < n; ++i) {
    auto* field = new QLineEdit(QString::number(i));
    // The names let a test find the same field in a page built anew.
    field->setObjectName(QStringLiteral("field-%1").arg(i));
    // Forty fields of at least 40 make a column of 1600 or more, so offsets of 500 and 600 lie
    // well inside the scroll range of a 400 high window.
    field->setMinimumHeight(40);
    layout->addWidget(field);
  }
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setWidget(column);
  return scroll;
}

// A page on screen, which the scroll and focus tests need. The layout makes the view a child of
// window, so it goes when window does.
struct ShownPage {
  QWidget window;
  AsyncValueView<int>* view = new AsyncValueView<int>(AsyncValue<int>::data(40), fieldsPage);
  ShownPage() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    window.resize(300, 400);
    window.show();
    // QApplication::focusWidget() reports a widget only in the active window.
    QApplication::setActiveWindow(&window);
    // Lets the show and layout events run, so the scroll bar has its range before a test sets a
    // value.
    QCoreApplication::processEvents();
  }
  // Looked up on each call, because a rebuild replaces the scroll area and its bar.
  QScrollBar* scrollBar() const { return static_cast<QScrollArea*>(view->current())->verticalScrollBar(); }
};

TEST(AsyncValueViewTest, RebuiltContentKeepsItsScrollPositionAndFocusedChild) {
  ShownPage page;
  page.scrollBar()->setValue(600);
  page.view->current()->findChild<QLineEdit*>(QStringLiteral("field-17"))->setFocus();
  QWidget* before = page.view->current();

  // There is no updater, so 41 fields mean a new page; field-17 exists in both.
  page.view->setValue(AsyncValue<int>::data(41));
  ASSERT_NE(page.view->current(), before);
  EXPECT_EQ(page.scrollBar()->value(), 600);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->objectName(), QStringLiteral("field-17"));
  // The old page may still exist and has a field of the same name, so the name alone would not
  // prove that focus moved to the new page.
  EXPECT_TRUE(page.view->current()->isAncestorOf(focus));
}

TEST(AsyncValueViewTest, AnItemViewRebuiltShownOrHiddenKeepsItsScrollPosition) {
  QWidget window;
  auto* view = new AsyncValueView<int>(AsyncValue<int>::data(200), [](const int& n) {
    auto* list = new QListWidget;
    for (int i = 0; i < n; ++i) list->addItem(QString::number(i));
    return list;
  });
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(view);
  window.resize(300, 400);
  window.show();
  QCoreApplication::processEvents();
  const auto scrollBar = [&] { return static_cast<QListWidget*>(view->current())->verticalScrollBar(); };
  // Halfway, so that a list reset to the top or thrown to the end would fail the comparison.
  scrollBar()->setValue(scrollBar()->maximum() / 2);
  const int scrolled = scrollBar()->value();
  // Guards the test itself: with an empty range, 0 would equal 0 and prove nothing.
  ASSERT_GT(scrolled, 0);
  view->setValue(AsyncValue<int>::data(201));
  EXPECT_EQ(scrollBar()->value(), scrolled);
  view->hide();
  // Built while hidden, where showContent() skips the immediate layout and show; the offset has to
  // be back once the view is shown.
  view->setValue(AsyncValue<int>::data(202));
  view->show();
  EXPECT_EQ(scrollBar()->value(), scrolled);
}

TEST(AsyncValueViewTest, ContentRebuiltWhileHiddenScrollsBackWhenShown) {
  ShownPage page;
  page.scrollBar()->setValue(500);
  page.view->hide();
  page.view->setValue(AsyncValue<int>::data(41));
  page.view->show();
  // The offset is checked only after pending events have run, unlike in the item view test above.
  QCoreApplication::processEvents();
  EXPECT_EQ(page.scrollBar()->value(), 500);
}

TEST(AsyncValuePairViewTest, FirstValueStatesWin) {
  int calls = 0;
  const auto builder = [&](const int& a, const QString& b) {
    ++calls;
    return new ThemedText(QString::number(a) + b, [](const AppTheme& theme) { return theme.text.bodyMedium; });
  };
  // The second value already has data, yet the first is loading, so no inner view exists and the
  // builder does not run.
  AsyncValuePairView<int, QString> pair(AsyncValue<int>::loading(), AsyncValue<QString>::data(QStringLiteral("x")),
                                        builder, QStringLiteral("The schedule didn't load."));
  EXPECT_EQ(pair.shown(), AsyncValueViewBase::Shown::loading);
  pair.setValues(failed("down"), AsyncValue<QString>::loading());
  ASSERT_NE(pair.errorCard(), nullptr);
  EXPECT_EQ(pair.errorCard()->title()->text(), QStringLiteral("The schedule didn't load."));
  pair.setValues(AsyncValue<int>::data(3), AsyncValue<QString>::data(QStringLiteral("b")));
  // The pair's own content is the view of the second value; the built text is one level further
  // down.
  auto* inner = dynamic_cast<AsyncValueView<QString>*>(pair.current());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(shownText(inner->current()), QStringLiteral("3b"));
  // A refresh of the first keeps its content, which still follows the second.
  pair.setValues(AsyncValue<int>::data(3).refreshing(), AsyncValue<QString>::data(QStringLiteral("c")));
  EXPECT_EQ(pair.current(), inner);
  EXPECT_EQ(shownText(inner->current()), QStringLiteral("3c"));
  EXPECT_EQ(calls, 2);
}

TEST(AsyncValuePairViewTest, AnUpdaterGetsNewDataOfEitherValue) {
  int builds = 0;
  QStringList updates;
  AsyncValuePairView<int, QString> pair(
      AsyncValue<int>::data(1), AsyncValue<QString>::data(QStringLiteral("a")), [&](const int& a, const QString& b) {
        ++builds;
        return new ThemedText(QString::number(a) + b, [](const AppTheme& theme) { return theme.text.bodyMedium; });
      });
  // The inner view already exists, so the pair has to hand the updater on to it.
  pair.setUpdater([&](QWidget*, const int& a, const QString& b) { updates << QString::number(a) + b; });
  auto* inner = dynamic_cast<AsyncValueView<QString>*>(pair.current());
  ASSERT_NE(inner, nullptr);
  QWidget* content = inner->current();
  // Only the first value changes. The pair stores the 2 and then sets the inner value again, which
  // yields "2a" although "a" is the same as before.
  pair.setValues(AsyncValue<int>::data(2), AsyncValue<QString>::data(QStringLiteral("a")));
  pair.setValues(AsyncValue<int>::data(2), AsyncValue<QString>::data(QStringLiteral("b")));
  EXPECT_EQ(updates, (QStringList{"2a", "2b"}));
  EXPECT_EQ(pair.current(), inner);
  EXPECT_EQ(inner->current(), content);
  EXPECT_EQ(builds, 1);
}

TEST(EmptyStateCardTest, AccentLineWithoutLeadingAndNothingAfterTheBody) {
  EmptyStateCard card(QStringLiteral("No teams yet."), QStringLiteral("Create one to get started."));
  ASSERT_NE(card.accentLine(), nullptr);
  EXPECT_EQ(card.accentLine()->size(), QSize(44, 1));
  QLayout* column = card.column()->layout();
  // The last layout item is the body, so no spacer or empty action row follows it.
  EXPECT_EQ(column->itemAt(column->count() - 1)->widget(), card.body());

  auto* leading = new QWidget;
  auto* action = new QWidget;
  EmptyStateCard withBoth(QStringLiteral("Nothing upcoming."), QStringLiteral("."),
                          {.leading = leading, .actions = {action}});
  // A leading widget takes the place of the accent line and comes first in the column.
  EXPECT_EQ(withBoth.accentLine(), nullptr);
  EXPECT_EQ(withBoth.column()->layout()->itemAt(0)->widget(), leading);
}

TEST(EmptyStateCardTest, AnActionSitsUnderTheCentredText) {
  auto* action = new QPushButton(QStringLiteral("New poll"));
  // Fixed, so the button keeps its own width; a button stretched over the column would be centred
  // in any case.
  action->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  EmptyStateCard card(QStringLiteral("Nothing to decide yet."), QStringLiteral("Ask the team something."),
                      {.actions = {action}});
  card.resize(600, 400);
  card.show();
  QCoreApplication::processEvents();
  const int columnCentre = card.column()->width() / 2;
  // One pixel of tolerance covers the integer rounding of both centres.
  EXPECT_NEAR(action->geometry().center().x(), columnCentre, 1);
}

TEST(EmptyStateCardTest, LongBodyScrollsInsideTheCard) {
  EmptyStateCard card(QStringLiteral("This didn't load."),
                      QStringLiteral("Check your connection and try again. ").repeated(40));
  card.resize(400, 300);
  card.show();
  QCoreApplication::processEvents();
  EXPECT_GT(card.scrollArea()->verticalScrollBar()->maximum(), 0);
  EXPECT_LE(card.column()->width(), EmptyStateCard::kMaxWidth);
}

}  // namespace
}  // namespace qv::core::ui
