#pragma once

#include <functional>
#include <vector>

#include "core/ui/base/pressable.h"
#include "features/teams/views/jersey/jersey_view.h"

class QScrollArea;

namespace qv::core::ui {
class ThemedText;
}

namespace qv::teams {

// A pattern of the strip: a small jersey of that pattern in the current
// colours, framed in the primary colour when selected, over its label.
class JerseyPatternTile : public core::ui::Pressable {
  Q_OBJECT

 public:
  JerseyPatternTile(JerseyPattern pattern, std::function<void()> onTap, QWidget* parent = nullptr);

  JerseyPattern pattern() const { return m_pattern; }
  JerseyView* jersey() const { return m_jersey; }
  void show(const JerseyLook& current);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  JerseyPattern m_pattern;
  JerseyView* m_jersey;
  core::ui::ThemedText* m_label;
};

// The patterns in the designer's order, in a strip that scrolls sideways.
class JerseyPatternPicker : public QWidget {
  Q_OBJECT

 public:
  JerseyPatternPicker(std::function<void(JerseyPattern)> onPick, QWidget* parent = nullptr);

  // The current choice: tiles take its colours and cut; its pattern is selected.
  void show(const JerseyLook& current);
  const std::vector<JerseyPatternTile*>& tiles() const { return m_tiles; }

 private:
  std::vector<JerseyPatternTile*> m_tiles;
};

}  // namespace qv::teams
