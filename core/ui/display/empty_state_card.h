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

  ThemedText* title() const { return m_title; }
  ThemedText* body() const { return m_body; }
  // The 44 x 1 accent line shown without a leading view (else null).
  QWidget* accentLine() const { return m_accentLine; }
  QWidget* column() const { return m_column; }
  QScrollArea* scrollArea() const { return m_scroll; }

  static constexpr int kMaxWidth = 360;

 private:
  ThemedText* m_title;
  ThemedText* m_body;
  QWidget* m_accentLine = nullptr;
  QWidget* m_column;
  QScrollArea* m_scroll;
};

}  // namespace qv::core::ui
