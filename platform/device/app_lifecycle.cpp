/*
 * Translates Qt's application states into the app's own and passes each change to the stream until
 * the object is destroyed.
 */
#include "platform/device/app_lifecycle.h"

#include <QGuiApplication>

namespace qv::platform::device {
namespace {

LifecycleState lifecycleStateFor(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive: return LifecycleState::resumed;
    case Qt::ApplicationInactive: return LifecycleState::inactive;
    case Qt::ApplicationHidden: return LifecycleState::hidden;
    case Qt::ApplicationSuspended: return LifecycleState::paused;
  }
  return LifecycleState::inactive;
}

}  // namespace

// Needs an existing QGuiApplication. The state at construction isn't reported, only later changes.
QtAppLifecycle::QtAppLifecycle() {
  // The handler captures this copy of the controller, not the object itself.
  auto states = m_states;
  m_connection = QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged,
                                  [states](Qt::ApplicationState state) { states.add(lifecycleStateFor(state)); });
}

QtAppLifecycle::~QtAppLifecycle() { QObject::disconnect(m_connection); }

}  // namespace qv::platform::device
