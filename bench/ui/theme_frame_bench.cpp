// One frame of an animated theme change over the gallery, the largest widget
// tree there is: the restyle the frame causes (its events and the layouts
// they ask for), then the same with the repaint it asks for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVariantAnimation>

#include "core/theme/theme_scope.h"
#include "core/ui/gallery/gallery_window.h"

namespace {

using namespace qv::core;

// The gallery at a window's size, its light column paused inside a change
// to dark so frames can be stepped by hand.
struct PausedChange {
  ui::GalleryWindow window;
  QVariantAnimation* animation = nullptr;

  PausedChange() {
    window.resize(1300, 900);
    window.show();
    QApplication::processEvents();
    auto* scope = static_cast<ThemeScope*>(window.lightColumn());
    scope->setTheme(darkTheme());
    animation = scope->findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    animation->pause();
    QApplication::processEvents();
  }

  // Alternates between two points inside the change, so each step moves the colours.
  void step(int i) {
    animation->setCurrentTime(i % 2 ? 60 : 140);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
};

void themeFrameRestyle(benchmark::State& state) {
  PausedChange change;
  int i = 0;
  for (auto _ : state) change.step(++i);
  state.counters["widgets"] = double(change.window.lightColumn()->findChildren<QWidget*>().size());
}
BENCHMARK(themeFrameRestyle)->Unit(benchmark::kMillisecond);

void themeFramePainted(benchmark::State& state) {
  PausedChange change;
  int i = 0;
  for (auto _ : state) {
    change.step(++i);
    QCoreApplication::sendPostedEvents();
  }
}
BENCHMARK(themeFramePainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
