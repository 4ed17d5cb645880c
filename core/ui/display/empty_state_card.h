#pragma once

#include <QWidget>
#include <vector>

class QScrollArea;

namespace qv::core::ui {

class ThemedText;

enum class EmptyStateAlignment { centre, start };

// A calm title-and-explanation card, centred on the available area: an
// accent line (or the given leading view), the title, the body and the
// actions; long content scrolls inside the card's area.
class EmptyStateCard : public QWidget {
 public:
  struct Options {
    QWidget* leading = nullptr;
    std::vector<QWidget*> actions;
    EmptyStateAlignment alignment = EmptyStateAlignment::centre;
  };
  EmptyStateCard(QString title, QString body, Options options, QWidget* parent = nullptr);
  EmptyStateCard(QString title, QString body, QWidget* parent = nullptr)
      : EmptyStateCard(std::move(title), std::move(body), Options{}, parent) {}

  ThemedText* title() const { return title_; }
  ThemedText* body() const { return body_; }
  // The 44 x 1 accent line shown without a leading view (else null).
  QWidget* accentLine() const { return accentLine_; }
  QWidget* column() const { return column_; }
  QScrollArea* scrollArea() const { return scroll_; }

  static constexpr int kMaxWidth = 360;

 private:
  ThemedText* title_;
  ThemedText* body_;
  QWidget* accentLine_ = nullptr;
  QWidget* column_;
  QScrollArea* scroll_;
};

}  // namespace qv::core::ui
