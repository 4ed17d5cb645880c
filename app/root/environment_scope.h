#pragma once

#include <QString>

#include "core/services/app_environment.h"

class QWidget;

namespace qv::app {

// The environment and the app's title, handed down from the top of the view
// tree; both are set once at start and never change.
struct EnvironmentScope {
  core::AppEnvironment environment = core::AppEnvironment::prod;
  QString title;

  bool operator==(const EnvironmentScope&) const = default;

  static void provide(QWidget* host, EnvironmentScope scope);
  // Throws std::logic_error for a widget with no scope above it.
  static const EnvironmentScope& of(const QWidget* widget);
};

}  // namespace qv::app
