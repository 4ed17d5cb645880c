#include "core/ui/display/async_value_view.h"

#include <QDebug>
#include <QVBoxLayout>

#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"

namespace qv::core::ui {

AsyncValueViewBase::AsyncValueViewBase(AsyncValueViewOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

EmptyStateCard* AsyncValueViewBase::errorCard() const {
  return shown_ == Shown::error ? static_cast<EmptyStateCard*>(current_) : nullptr;
}

void AsyncValueViewBase::replace(QWidget* view, Shown shown) {
  if (current_) {
    layout()->removeWidget(current_);
    current_->hide();
    current_->deleteLater();
  }
  current_ = view;
  shown_ = shown;
  layout()->addWidget(view);
}

void AsyncValueViewBase::showLoading() {
  replace(options_.loadingView ? options_.loadingView() : new PavSpinner, Shown::loading);
}

void AsyncValueViewBase::showError(const platform::state::AsyncError& error) {
  // All the handling this view does: a failure is the provider's business.
  qDebug().noquote() << QStringLiteral("Error: %1\nStackTrace: %2").arg(error.message(), error.stackTrace);
  replace(new EmptyStateCard(options_.errorTitle, options_.errorBody), Shown::error);
}

void AsyncValueViewBase::showContent(QWidget* content) { replace(content, Shown::content); }

}  // namespace qv::core::ui
