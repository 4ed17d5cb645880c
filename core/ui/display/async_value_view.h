#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "platform/state/async_value.h"

namespace qv::core::ui {

class EmptyStateCard;

struct AsyncValueViewOptions {
  // The screen's own title ends in " didn't load." ("Your teams didn't load.").
  QString errorTitle = QStringLiteral("This didn't load.");
  QString errorBody = QStringLiteral("Check your connection and try again.");
  // Builds the loading view; a PavSpinner without one.
  std::function<QWidget*()> loadingView;
};

// What an asynchronous value shows, apart from its type: the loading view,
// the error card or the content, one at a time.
class AsyncValueViewBase : public QWidget {
 public:
  enum class Shown { nothing, loading, error, content };

  Shown shown() const { return shown_; }
  // The view on screen: the loading view, the error card or the content.
  QWidget* current() const { return current_; }
  EmptyStateCard* errorCard() const;

 protected:
  AsyncValueViewBase(AsyncValueViewOptions options, QWidget* parent);

  void showLoading();
  // Prints the error and its stack to the debug console, then shows the card.
  void showError(const platform::state::AsyncError& error);
  void showContent(QWidget* content);
  const AsyncValueViewOptions& options() const { return options_; }

 private:
  void replace(QWidget* view, Shown shown);

  AsyncValueViewOptions options_;
  QWidget* current_ = nullptr;
  Shown shown_ = Shown::nothing;
};

// Turns an asynchronous value into what the user sees: the loading view
// while it first loads, an empty-state card on error, the builder's content
// on data. A value loading again keeps what its earlier result shows.
template <class T>
class AsyncValueView : public AsyncValueViewBase {
 public:
  using Builder = std::function<QWidget*(const T&)>;

  AsyncValueView(platform::state::AsyncValue<T> value, Builder builder, AsyncValueViewOptions options = {},
                 QWidget* parent = nullptr)
      : AsyncValueViewBase(std::move(options), parent), builder_(std::move(builder)) {
    setValue(std::move(value));
  }

  void setValue(platform::state::AsyncValue<T> value) {
    const bool keep = value.isRefreshing() && ((value.hasValue() && shown() == Shown::content) ||
                                               (value.hasError() && shown() == Shown::error));
    value_.emplace(std::move(value));
    if (keep) return;
    if (const T* data = value_->value()) showContent(builder_(*data));
    else if (const platform::state::AsyncError* error = value_->error()) showError(*error);
    else showLoading();
  }
  const platform::state::AsyncValue<T>& value() const { return *value_; }

 private:
  Builder builder_;
  std::optional<platform::state::AsyncValue<T>> value_;
};

// Two values a screen needs together: the first one's loading and error
// states win over the second's; the builder gets both data.
template <class A, class B>
class AsyncValuePairView : public AsyncValueView<A> {
 public:
  using PairBuilder = std::function<QWidget*(const A&, const B&)>;

  AsyncValuePairView(platform::state::AsyncValue<A> first, platform::state::AsyncValue<B> second, PairBuilder builder,
                     QString errorTitle = QStringLiteral("This didn't load."), QWidget* parent = nullptr)
      : AsyncValueView<A>(
            platform::state::AsyncValue<A>::loading(), [this](const A& a) { return buildInner(a); },
            pairOptions(errorTitle), parent),
        builder_(std::move(builder)), errorTitle_(std::move(errorTitle)) {
    setValues(std::move(first), std::move(second));
  }

  void setValues(platform::state::AsyncValue<A> first, platform::state::AsyncValue<B> second) {
    second_.emplace(std::move(second));
    innerBuilt_ = false;
    this->setValue(std::move(first));
    // Content kept on a refresh of the first value still follows the second.
    auto* inner = dynamic_cast<AsyncValueView<B>*>(this->current());
    if (inner && !innerBuilt_) inner->setValue(*second_);
  }

 private:
  static AsyncValueViewOptions pairOptions(const QString& title) {
    AsyncValueViewOptions options;
    options.errorTitle = title;
    return options;
  }

  QWidget* buildInner(const A& a) {
    innerBuilt_ = true;
    return new AsyncValueView<B>(
        *second_, [this, a](const B& b) { return builder_(a, b); }, pairOptions(errorTitle_));
  }

  PairBuilder builder_;
  QString errorTitle_;
  std::optional<platform::state::AsyncValue<B>> second_;
  bool innerBuilt_ = false;
};

}  // namespace qv::core::ui
