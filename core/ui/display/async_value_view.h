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
// the error card or the content, one at a time. Its meta-object lets
// findChild tell the views from the widgets around them.
class AsyncValueViewBase : public QWidget {
  Q_OBJECT

 public:
  enum class Shown { nothing, loading, error, content };

  Shown shown() const { return m_shown; }
  // The view on screen: the loading view, the error card or the content.
  QWidget* current() const { return m_current; }
  EmptyStateCard* errorCard() const;
  // The next content built is another kind of view (a list in place of a
  // calendar): it takes over the focus, but starts at its own scroll.
  virtual void nextContentIsAnotherView() { m_anotherView = true; }

 protected:
  AsyncValueViewBase(AsyncValueViewOptions options, QWidget* parent);

  void showLoading();
  // Prints the error and its stack to the debug console, then shows the card.
  void showError(const platform::state::AsyncError& error);
  // Content following content takes over its scroll positions and focus.
  void showContent(QWidget* content);
  const AsyncValueViewOptions& options() const { return m_options; }

 private:
  void replace(QWidget* view, Shown shown);

  AsyncValueViewOptions m_options;
  QWidget* m_current = nullptr;
  Shown m_shown = Shown::nothing;
  bool m_anotherView = false;
};

// Turns an asynchronous value into what the user sees: the loading view
// while it first loads, an empty-state card on error, the builder's content
// on data. A value loading again keeps what its earlier result shows. New
// data over shown content updates it in place when there is an updater;
// otherwise the builder's new content replaces it at the same scroll
// positions and with the same child focused.
template <class T>
class AsyncValueView : public AsyncValueViewBase {
 public:
  using Builder = std::function<QWidget*(const T&)>;
  // Brings the builder's content to new data: a list's model takes the new
  // records, so its rows, selection and scrolling stay.
  using Updater = std::function<void(QWidget* content, const T& data)>;
  // Brings the content to new data when it can, answering whether it did;
  // when it cannot, the builder's new content replaces it as without one.
  using PartialUpdater = std::function<bool(QWidget* content, const T& data)>;

  AsyncValueView(platform::state::AsyncValue<T> value, Builder builder, AsyncValueViewOptions options = {},
                 QWidget* parent = nullptr)
      : AsyncValueViewBase(std::move(options), parent), m_builder(std::move(builder)) {
    setValue(std::move(value));
  }

  void setValue(platform::state::AsyncValue<T> value) {
    const bool keep = value.isRefreshing() && ((value.hasValue() && shown() == Shown::content) ||
                                               (value.hasError() && shown() == Shown::error));
    m_value.emplace(std::move(value));
    if (keep) return;
    if (const T* data = m_value->value()) {
      const bool onContent = shown() == Shown::content;
      if (m_updater && onContent) {
        m_updater(current(), *data);
      } else if (!(m_partialUpdater && onContent && m_partialUpdater(current(), *data))) {
        showContent(m_builder(*data));
      }
    } else if (const platform::state::AsyncError* error = m_value->error()) {
      showError(*error);
    } else {
      showLoading();
    }
  }
  const platform::state::AsyncValue<T>& value() const { return *m_value; }
  void setUpdater(Updater updater) { m_updater = std::move(updater); }
  void setPartialUpdater(PartialUpdater updater) { m_partialUpdater = std::move(updater); }

 private:
  Builder m_builder;
  Updater m_updater;
  PartialUpdater m_partialUpdater;
  std::optional<platform::state::AsyncValue<T>> m_value;
};

// Two values a screen needs together: the first one's loading and error
// states win over the second's; the builder gets both data, and so does the
// updater when there is one.
template <class A, class B>
class AsyncValuePairView : public AsyncValueView<A> {
 public:
  using PairBuilder = std::function<QWidget*(const A&, const B&)>;
  using PairUpdater = std::function<void(QWidget* content, const A&, const B&)>;
  using PairPartialUpdater = std::function<bool(QWidget* content, const A&, const B&)>;

  AsyncValuePairView(platform::state::AsyncValue<A> first, platform::state::AsyncValue<B> second, PairBuilder builder,
                     QString errorTitle = QStringLiteral("This didn't load."), QWidget* parent = nullptr)
      : AsyncValueView<A>(
            platform::state::AsyncValue<A>::loading(), [this](const A& a) { return buildInner(a); },
            pairOptions(errorTitle), parent),
        m_builder(std::move(builder)),
        m_errorTitle(std::move(errorTitle)) {
    // New first data reaches the content through the inner view's value below.
    AsyncValueView<A>::setUpdater([this](QWidget*, const A& a) { m_first = a; });
    setValues(std::move(first), std::move(second));
  }

  void setUpdater(PairUpdater updater) {
    m_updater = std::move(updater);
    if (auto* inner = dynamic_cast<AsyncValueView<B>*>(this->current())) inner->setUpdater(innerUpdater());
  }
  void setPartialUpdater(PairPartialUpdater updater) {
    m_partialUpdater = std::move(updater);
    if (auto* inner = dynamic_cast<AsyncValueView<B>*>(this->current()))
      inner->setPartialUpdater(innerPartialUpdater());
  }

  // The content lives in the inner view of the second value.
  void nextContentIsAnotherView() override {
    if (auto* inner = dynamic_cast<AsyncValueView<B>*>(this->current())) inner->nextContentIsAnotherView();
  }

  void setValues(platform::state::AsyncValue<A> first, platform::state::AsyncValue<B> second) {
    m_second.emplace(std::move(second));
    m_innerBuilt = false;
    this->setValue(std::move(first));
    // Content kept on a refresh of the first value still follows the second.
    auto* inner = dynamic_cast<AsyncValueView<B>*>(this->current());
    if (inner && !m_innerBuilt) inner->setValue(*m_second);
  }

 private:
  static AsyncValueViewOptions pairOptions(const QString& title) {
    AsyncValueViewOptions options;
    options.errorTitle = title;
    return options;
  }

  QWidget* buildInner(const A& a) {
    m_innerBuilt = true;
    m_first = a;
    auto* inner = new AsyncValueView<B>(
        *m_second, [this](const B& b) { return m_builder(*m_first, b); }, pairOptions(m_errorTitle));
    inner->setUpdater(innerUpdater());
    inner->setPartialUpdater(innerPartialUpdater());
    return inner;
  }
  typename AsyncValueView<B>::Updater innerUpdater() {
    if (!m_updater) return {};
    return [this](QWidget* content, const B& b) { m_updater(content, *m_first, b); };
  }

  typename AsyncValueView<B>::PartialUpdater innerPartialUpdater() {
    if (!m_partialUpdater) return {};
    return [this](QWidget* content, const B& b) { return m_partialUpdater(content, *m_first, b); };
  }

  PairBuilder m_builder;
  PairUpdater m_updater;
  PairPartialUpdater m_partialUpdater;
  QString m_errorTitle;
  std::optional<A> m_first;
  std::optional<platform::state::AsyncValue<B>> m_second;
  bool m_innerBuilt = false;
};

}  // namespace qv::core::ui
