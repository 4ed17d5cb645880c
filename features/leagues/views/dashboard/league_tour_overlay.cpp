/*
 * Dims the area it covers and walks the user through a fixed list of steps on a single card. The
 * constructor builds the card once and shows step 0; next() then either advances m_step and lets
 * showStep() refill the same labels, or ends the tour after the last step. Both ways out meet in
 * finish(), which stores the seen flag before it runs the done callback. No layout manages the
 * card within the overlay, so placeCard() has to run after every change of size or text.
 */
#include "features/leagues/views/dashboard/league_tour_overlay.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/services/startup_providers.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/state/league_tour_flag.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/state/consumer_widget.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

constexpr int kCardMaxWidth = 300;

// The card: a rounded surface under a soft shadow.
class TourCard : public QWidget {
 public:
  TourCard() {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
  }

 protected:
  // The surface colour is looked up at each paint rather than stored, so a repaint picks up
  // whatever the theme gives at that moment.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(core::surfaceColor(this));
    painter.drawRoundedRect(rect(), 16, 16);
  }
};

}  // namespace

// Built on the first call and kept for the rest of the program, so references into it stay valid.
// The counter, the button label and the end of the tour all take their count from its size.
const std::vector<LeagueTourStep>& leagueTourSteps() {
  static const std::vector<LeagueTourStep> steps{
      {QStringLiteral("Start here"),
       QStringLiteral("Import a season's worth of teams from a spreadsheet, or link them one at a time.")},
      {QStringLiteral("Announce once"),
       QStringLiteral("One message reaches every player on every linked team, instead of posting in each team chat.")},
      {QStringLiteral("Watch the league"),
       QStringLiteral("Games this week, dues outstanding, and which teams have no manager yet all live on this "
                      "dashboard.")},
  };
  return steps;
}

LeagueTourOverlay::LeagueTourOverlay(QString orgId, bool wide, std::function<void()> done, QWidget* parent)
    : QWidget(parent), m_orgId(std::move(orgId)), m_wide(wide), m_done(std::move(done)) {
  setObjectName(QStringLiteral("league_tour_overlay"));
  m_counter = leagueText(QString(), {.size = 10.5, .color = mutedColor, .mono = true});
  m_title = leagueText(QString(), {.size = 16, .weight = 700});
  m_text = leagueText(QString(), {.size = 12.5, .color = mutedColor, .maxLines = 0});
  const ui::PavTextButtonOptions small{.height = 36, .fontSize = 12.5};
  m_skip = new ui::PavTextButton(
      QStringLiteral("Skip"), [this] { finish(); }, small);
  m_skip->setObjectName(QStringLiteral("league_tour_skip"));
  // Copied from the plain options so that both buttons share one height and font size and differ
  // only in colour.
  ui::PavTextButtonOptions accent = small;
  accent.color = accentColor;
  m_next = new ui::PavTextButton(
      QStringLiteral("Next"), [this] { next(); }, accent);
  m_next->setObjectName(QStringLiteral("league_tour_next"));

  m_card = new TourCard;
  // The card is created without a parent; this makes the overlay its owner and its coordinate
  // system.
  m_card->setParent(this);
  m_card->setObjectName(QStringLiteral("league_tour_card"));
  auto* column = new QVBoxLayout(m_card);
  column->setContentsMargins(18, 18, 18, 12);
  column->setSpacing(6);
  column->addWidget(m_counter);
  column->addWidget(m_title);
  column->addWidget(m_text);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->addStretch(1);
  buttons->addWidget(m_skip);
  buttons->addWidget(m_next);
  column->addLayout(buttons);

  // Must come last: it writes to the labels and the button and places the card, so all of them
  // have to exist. The size used here is provisional, and resizeEvent() places the card again.
  showStep();
}

// Placed by hand rather than by an aligned layout: the card's height must
// follow its wrapped text at the width it gets.
void LeagueTourOverlay::placeCard() {
  const int margin = m_wide ? 32 : 20;
  // On a narrow overlay 320 wide this is min(300, 320 - 40) = 280, and x below becomes 20. On a
  // wide one of 1000 the cap of 300 applies and x is 1000 - 32 - 300 = 668. The lower bound of 0
  // matters when the overlay is narrower than its two margins.
  const int width = std::max(0, std::min(kCardMaxWidth, this->width() - 2 * margin));
  const int height = m_card->heightForWidth(width);
  const int x = m_wide ? this->width() - margin - width : (this->width() - width) / 2;
  const int y = m_wide ? margin : this->height() - margin - height;
  m_card->setGeometry(x, y, width, height);
}

void LeagueTourOverlay::resizeEvent(QResizeEvent*) { placeCard(); }

// m_step counts from 0 and the text from 1, so the first of three steps reads "1 OF 3".
QString LeagueTourOverlay::counterText() const {
  return QString::number(m_step + 1) + QStringLiteral(" OF ") + QString::number(leagueTourSteps().size());
}

void LeagueTourOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 140));
}

void LeagueTourOverlay::showStep() {
  const LeagueTourStep& step = leagueTourSteps()[size_t(m_step)];
  m_counter->setText(counterText());
  m_title->setText(step.title);
  m_text->setText(step.text);
  // Has to agree with the test in next(): with three steps, m_step 2 shows "Done" and the same
  // press finishes the tour.
  m_next->setLabel(m_step + 1 == int(leagueTourSteps().size()) ? QStringLiteral("Done") : QStringLiteral("Next"));
  // The new text may wrap to another number of lines, which changes the card's height and, on
  // narrow layouts, its top edge.
  placeCard();
}

void LeagueTourOverlay::next() {
  if (m_step + 1 >= int(leagueTourSteps().size())) {
    finish();
    return;
  }
  ++m_step;
  showStep();
}

void LeagueTourOverlay::finish() {
  // Stored while the overlay still exists, since the container is found through this widget.
  // Nothing may touch a member once m_done has run.
  markOrgTourSeen(platform::state::containerOf(this).read(core::sharedPreferencesProvider), m_orgId);
  // The done action hides the overlay, which goes with it.
  if (m_done) m_done();
}

}  // namespace qv::leagues
