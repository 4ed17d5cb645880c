#include "core/theme/theme_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QVariantAnimation>

namespace qv::core {
namespace {

// Sends the event to every widget inside the scope that still lives when
// its turn comes: a restyled view may delete others (a list rebuilding its
// rows, a page closing), so each is held weakly until it is reached.
template <class AfterEach>
void sendToDescendants(QWidget& scope, QEvent& event, AfterEach afterEach) {
  const QList<QWidget*> found = scope.findChildren<QWidget*>();
  QList<QPointer<QWidget>> children(found.cbegin(), found.cend());
  for (const QPointer<QWidget>& child : children) {
    if (!child) continue;
    QCoreApplication::sendEvent(child, &event);
    if (child) afterEach(*child);
  }
}

}  // namespace

ThemeScope::ThemeScope(AppTheme theme, QWidget* parent)
    : QWidget(parent), m_current(theme), m_from(theme), m_target(theme), m_animation(new QVariantAnimation(this)) {
  m_animation->setStartValue(0.0);
  m_animation->setEndValue(1.0);
  m_animation->setDuration(kAnimationMs);
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    // The end is the full change that follows.
    if (value.toDouble() < 1) applyFrame(lerpAppThemeColors(m_from, m_target, value.toDouble()));
  });
  connect(m_animation, &QVariantAnimation::finished, this, [this] { apply(m_target); });
}

ThemeScope::~ThemeScope() = default;

int ThemeScope::themeChangeEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

int ThemeScope::themeFrameEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

bool isAmbientThemeEvent(const QEvent* event) {
  const int type = event->type();
  return type == ThemeScope::themeChangeEventType() || type == QEvent::ParentChange || type == QEvent::Polish;
}

bool isPaletteThemeEvent(const QEvent* event) { return isAmbientThemeEvent(event) || event->type() == QEvent::Show; }

bool isThemeFrameEvent(const QEvent* event) { return event->type() == ThemeScope::themeFrameEventType(); }

void ThemeScope::setTheme(const AppTheme& theme, bool animate) {
  m_animation->stop();
  m_from = m_current;
  m_target = theme;
  if (animate && isVisible()) {
    m_animation->start();
  } else {
    apply(theme);
  }
}

void ThemeScope::apply(const AppTheme& theme) {
  m_current = theme;
  QEvent event(static_cast<QEvent::Type>(themeChangeEventType()));
  sendToDescendants(*this, event, [](QWidget& child) { child.update(); });
  update();
  emit themeChanged();
}

void ThemeScope::applyFrame(const AppTheme& theme) {
  m_current = theme;
  QEvent event(static_cast<QEvent::Type>(themeFrameEventType()));
  sendToDescendants(*this, event, [](QWidget& child) {
    // The scope's repaint covers its children, though not windows of their own.
    if (child.isWindow()) child.update();
  });
  update();
  emit themeChanged();
}

}  // namespace qv::core
