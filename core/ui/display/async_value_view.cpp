/*
 * Swaps one child view between loading, error and content. The three show functions go through
 * replace(), which keeps m_current and m_shown in step. showContent() also carries view state from
 * old content to new, so it reads that state before the swap and restores it afterwards.
 */
#include "core/ui/display/async_value_view.h"

#include <QDebug>
#include <QVBoxLayout>
#include <utility>

#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/kept_view_state.h"
#include "core/ui/display/pav_spinner.h"

namespace qv::core::ui {

AsyncValueViewBase::AsyncValueViewBase(AsyncValueViewOptions options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

EmptyStateCard* AsyncValueViewBase::errorCard() const {
  // The cast holds because showError() is the only caller passing Shown::error, and it passes an
  // EmptyStateCard.
  return m_shown == Shown::error ? static_cast<EmptyStateCard*>(m_current) : nullptr;
}

void AsyncValueViewBase::replace(QWidget* view, Shown shown) {
  if (m_current) {
    layout()->removeWidget(m_current);
    m_current->hide();
    // Deleted later, so a swap started from a signal of the old view does not destroy it in
    // mid-call.
    m_current->deleteLater();
  }
  m_current = view;
  m_shown = shown;
  layout()->addWidget(view);
}

void AsyncValueViewBase::showLoading() {
  replace(m_options.loadingView ? m_options.loadingView() : new PavSpinner, Shown::loading);
}

void AsyncValueViewBase::showError(const platform::state::AsyncError& error) {
  // All the handling this view does: a failure is the provider's business.
  qDebug().noquote() << QStringLiteral("Error: %1\nStackTrace: %2").arg(error.message(), error.stackTrace);
  replace(new EmptyStateCard(m_options.errorTitle, m_options.errorBody), Shown::error);
}

void AsyncValueViewBase::showContent(QWidget* content) {
  // Cleared even when no content was showing, so one request covers one call at most.
  const bool anotherView = std::exchange(m_anotherView, false);
  if (m_shown != Shown::content) return replace(content, Shown::content);
  const KeptViewState kept = anotherView ? KeptViewState::of(m_current).focusOnly() : KeptViewState::of(m_current);
  replace(content, Shown::content);
  if (isVisible()) {
    // On screen at once, laid out, so the kept scroll offsets fit its ranges.
    layout()->activate();
    content->show();
  }
  kept.restoreInto(content);
}

}  // namespace qv::core::ui
