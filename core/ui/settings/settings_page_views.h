#pragma once

#include <QWidget>
#include <vector>

class QScrollArea;

namespace qv::core::ui {

class ThemedText;

// The title band at the top of a wide settings page: title (and eyebrow
// under it) taking the free width, trailing views beside it, a rule below.
class SettingsPageHeader : public QWidget {
 public:
  SettingsPageHeader(QString title, QWidget* eyebrow = nullptr, std::vector<QWidget*> trailing = {},
                     QWidget* parent = nullptr);

  ThemedText* title() const { return m_title; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  ThemedText* m_title;
};

// The scrolling two-column body of a wide settings page (main and a 300-wide
// side, scrolling together) over an optional footer that stays in place.
class SettingsColumns : public QWidget {
 public:
  SettingsColumns(QWidget* main, QWidget* side, QWidget* footer = nullptr, QWidget* parent = nullptr);

  QScrollArea* scrollArea() const { return m_scroll; }

  static constexpr int kSideWidth = 300;
  static constexpr int kColumnGap = 40;

 private:
  QScrollArea* m_scroll;
};

// The single scrolling column of a narrow settings page, the children
// `gap` apart.
class SpacedColumn : public QWidget {
 public:
  SpacedColumn(std::vector<QWidget*> children, double gap, QWidget* parent = nullptr);

  QScrollArea* scrollArea() const { return m_scroll; }

 private:
  QScrollArea* m_scroll;
};

}  // namespace qv::core::ui
