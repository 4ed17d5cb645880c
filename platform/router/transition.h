#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>

class QWidget;

namespace qv::platform::router {

// How a page comes in: `apply` sets the page's look for a progress from 0
// (not yet in) to 1 (in place). The router view runs it forwards when the
// page arrives and backwards when the page is popped.
struct Transition {
  std::chrono::milliseconds duration{0};
  std::function<void(QWidget& page, double progress)> apply;
};

// The transitions of a router view by kind, with the kind that stands in
// for an empty or unknown one.
class TransitionSet {
 public:
  void add(const QString& kind, Transition transition) { m_byKind.insert(kind, std::move(transition)); }
  void setDefaultKind(const QString& kind) { m_defaultKind = kind; }
  // The transition of `kind`, else the default's, else an instant one.
  Transition find(const QString& kind) const;

 private:
  QHash<QString, Transition> m_byKind;
  QString m_defaultKind;
};

}  // namespace qv::platform::router
