#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/async/subscription.h"

namespace qv::platform::async {

template <class T>
class Stream;
template <class T>
class StreamController;

namespace detail {

// One listener's end of a stream, independent of the value type: the error
// and done callbacks, the cancelled/closed flags and the producer's
// subscription. Callbacks are released on cancel, but never while one of
// them is running.
class SinkCore {
 public:
  SinkCore(std::function<void(std::exception_ptr)> onError, std::function<void()> onDone);
  virtual ~SinkCore();

  bool isCancelled() const { return m_cancelled; }
  bool accepting() const { return !m_cancelled && !m_closed; }
  void addError(std::exception_ptr error);
  void close();
  void cancel();
  void holdUpstream(Subscription upstream);

 protected:
  // Marks a callback as running for the lifetime of the guard.
  class Delivery {
   public:
    explicit Delivery(SinkCore& sink) : m_sink(sink) { ++m_sink.m_delivering; }
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

   private:
    SinkCore& m_sink;
  };
  virtual void releaseData() = 0;

 private:
  void releaseCallbacksIfIdle();

  std::function<void(std::exception_ptr)> m_onError;
  std::function<void()> m_onDone;
  Subscription m_upstream;
  bool m_cancelled = false;
  bool m_closed = false;
  int m_delivering = 0;
};

template <class T>
class SinkState final : public SinkCore {
 public:
  SinkState(std::function<void(const T&)> onData, std::function<void(std::exception_ptr)> onError,
            std::function<void()> onDone)
      : SinkCore(std::move(onError), std::move(onDone)), m_onData(std::move(onData)) {}

  void add(const T& value) {
    if (!accepting() || !m_onData) return;
    Delivery delivery(*this);
    m_onData(value);
  }

 private:
  void releaseData() override { m_onData = nullptr; }
  std::function<void(const T&)> m_onData;
};

// The listener list of a broadcast controller.
class BroadcastCore {
 public:
  void attach(std::shared_ptr<SinkCore> sink);
  void detach(const SinkCore* sink);
  // A copy, so listeners may come and go during delivery.
  std::vector<std::shared_ptr<SinkCore>> listeners() const { return m_sinks; }
  bool hasListener() const;
  bool closed() const { return m_closed; }
  void addError(std::exception_ptr error);
  void close();

 private:
  std::vector<std::shared_ptr<SinkCore>> m_sinks;
  bool m_closed = false;
};

template <class S>
struct StreamValue;
template <class U>
struct StreamValue<Stream<U>> {
  using type = U;
};

}  // namespace detail

// The producer's handle on one listener. Copyable; once the listener has
// cancelled (or the sink was closed) every call is a no-op.
template <class T>
class Sink {
 public:
  void add(const T& value) const { m_state->add(value); }
  void addError(std::exception_ptr error) const { m_state->addError(std::move(error)); }
  void close() const { m_state->close(); }
  bool isCancelled() const { return m_state->isCancelled(); }

 private:
  friend class Stream<T>;
  friend class StreamController<T>;
  explicit Sink(std::shared_ptr<detail::SinkState<T>> state) : m_state(std::move(state)) {}
  std::shared_ptr<detail::SinkState<T>> m_state;
};

// A cold stream: every listen runs the subscribe function anew. Errors do
// not end a stream; close does.
template <class T>
class Stream {
 public:
  using value_type = T;
  using Subscribe = std::function<Subscription(Sink<T>)>;

  explicit Stream(Subscribe subscribe) : m_subscribe(std::make_shared<const Subscribe>(std::move(subscribe))) {}

  // A stream of one value, then done.
  static Stream value(T value) {
    return Stream([value = std::move(value)](Sink<T> sink) {
      sink.add(value);
      sink.close();
      return Subscription();
    });
  }

  // An error without a listener's error callback is logged, never dropped.
  [[nodiscard]] Subscription listen(std::function<void(const T&)> onData,
                                    std::function<void(std::exception_ptr)> onError = {},
                                    std::function<void()> onDone = {}) const {
    auto state = std::make_shared<detail::SinkState<T>>(std::move(onData), std::move(onError), std::move(onDone));
    state->holdUpstream((*m_subscribe)(Sink<T>(state)));
    return Subscription([state] { state->cancel(); });
  }

  // A throwing transform becomes an error event.
  template <class F>
  auto map(F transform) const -> Stream<std::decay_t<std::invoke_result_t<F, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F, const T&>>;
    return Stream<U>([source = *this, transform](Sink<U> sink) {
      return source.listen(
          [sink, transform](const T& value) {
            std::optional<U> mapped;
            try {
              mapped.emplace(transform(value));
            } catch (...) {
              sink.addError(std::current_exception());
              return;
            }
            sink.add(*mapped);
          },
          [sink](std::exception_ptr error) { sink.addError(std::move(error)); }, [sink] { sink.close(); });
    });
  }

  // Drops a value equal to the one before it.
  Stream distinct() const {
    return Stream([source = *this](Sink<T> sink) {
      auto last = std::make_shared<std::optional<T>>();
      return source.listen(
          [sink, last](const T& value) {
            if (*last && **last == value) return;
            *last = value;
            sink.add(value);
          },
          [sink](std::exception_ptr error) { sink.addError(std::move(error)); }, [sink] { sink.close(); });
    });
  }

  // Each value picks an inner stream whose events are passed on; a new value
  // cancels the inner stream before it. Done when this stream and the
  // current inner stream are both done.
  template <class F>
  auto switchMap(F select) const -> Stream<typename detail::StreamValue<std::invoke_result_t<F, const T&>>::type> {
    using U = typename detail::StreamValue<std::invoke_result_t<F, const T&>>::type;
    struct Switch {
      Subscription inner;
      bool innerDone = true;
      bool outerDone = false;
    };
    return Stream<U>([source = *this, select](Sink<U> sink) {
      auto state = std::make_shared<Switch>();
      std::weak_ptr<Switch> weak = state;
      auto forwardError = [sink](std::exception_ptr error) { sink.addError(std::move(error)); };
      Subscription outer = source.listen(
          [sink, select, weak, forwardError](const T& value) {
            auto current = weak.lock();
            if (!current) return;
            current->inner.cancel();
            current->innerDone = true;
            std::optional<Stream<U>> next;
            try {
              next.emplace(select(value));
            } catch (...) {
              sink.addError(std::current_exception());
              return;
            }
            current->innerDone = false;
            current->inner = next->listen([sink](const U& inner) { sink.add(inner); }, forwardError,
                                          [sink, weak] {
                                            auto done = weak.lock();
                                            if (!done) return;
                                            done->innerDone = true;
                                            if (done->outerDone) sink.close();
                                          });
          },
          forwardError,
          [sink, weak] {
            auto done = weak.lock();
            if (!done) return;
            done->outerDone = true;
            if (done->innerDone) sink.close();
          });
      auto held = std::make_shared<Subscription>(std::move(outer));
      return Subscription([state, held] {
        held->cancel();
        state->inner.cancel();
      });
    });
  }

 private:
  std::shared_ptr<const Subscribe> m_subscribe;
};

// Combines the latest values of two streams once both have one; done when
// both are done. A throwing combine becomes an error event.
template <class A, class B, class F>
auto combineLatest(const Stream<A>& first, const Stream<B>& second, F combine)
    -> Stream<std::decay_t<std::invoke_result_t<F, const A&, const B&>>> {
  using R = std::decay_t<std::invoke_result_t<F, const A&, const B&>>;
  struct Latest {
    std::optional<A> first;
    std::optional<B> second;
    int done = 0;
  };
  return Stream<R>([first, second, combine](Sink<R> sink) {
    auto latest = std::make_shared<Latest>();
    auto publishLatest = [sink, latest, combine] {
      if (!latest->first || !latest->second) return;
      std::optional<R> combined;
      try {
        combined.emplace(combine(*latest->first, *latest->second));
      } catch (...) {
        sink.addError(std::current_exception());
        return;
      }
      sink.add(*combined);
    };
    auto forwardError = [sink](std::exception_ptr error) { sink.addError(std::move(error)); };
    auto onDone = [sink, latest] {
      if (++latest->done == 2) sink.close();
    };
    auto a = std::make_shared<Subscription>(first.listen(
        [latest, publishLatest](const A& value) {
          latest->first = value;
          publishLatest();
        },
        forwardError, onDone));
    auto b = std::make_shared<Subscription>(second.listen(
        [latest, publishLatest](const B& value) {
          latest->second = value;
          publishLatest();
        },
        forwardError, onDone));
    return Subscription([a, b] {
      a->cancel();
      b->cancel();
    });
  });
}

// A hot, broadcast source (auth state, push messages). Delivery is
// synchronous inside add, in listen order. A listener that joins after close
// is told done at once; subscriptions may outlive the controller.
template <class T>
class StreamController {
 public:
  StreamController() : m_core(std::make_shared<detail::BroadcastCore>()) {}

  Stream<T> stream() const {
    std::weak_ptr<detail::BroadcastCore> weak = m_core;
    return Stream<T>([weak](Sink<T> sink) {
      auto core = weak.lock();
      if (!core || core->closed()) {
        sink.close();
        return Subscription();
      }
      core->attach(sink.m_state);
      const detail::SinkCore* key = sink.m_state.get();
      return Subscription([weak, key] {
        if (auto alive = weak.lock()) alive->detach(key);
      });
    });
  }

  void add(const T& value) const {
    if (m_core->closed()) return;
    for (const auto& listener : m_core->listeners()) static_cast<detail::SinkState<T>&>(*listener).add(value);
  }
  void addError(std::exception_ptr error) const { m_core->addError(std::move(error)); }
  void close() const { m_core->close(); }
  bool hasListener() const { return m_core->hasListener(); }

 private:
  std::shared_ptr<detail::BroadcastCore> m_core;
};

}  // namespace qv::platform::async
