#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/ui/layout/theme_aware.h"
#include "features/dues/models/team_ledger.h"

namespace qv::core::ui {
class PavButton;
class PavEyebrow;
class PavProgressBar;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::dues {

// What the team home's dues card says about a season's ledger.
struct DuesCardTexts {
  QString eyebrow = QStringLiteral("DUES · THIS SEASON");
  QString paidUp;       // "4/6": paid-up members of those with a share; none on a player's own card
  QString paid;         // "$120"
  QString billed;       // " / $240"
  double fraction = 0;  // paid of billed, 0 when nothing is billed
  QString status;       // "2 owe $120 · $40 overdue", or "Everyone is paid up"
  bool operator==(const DuesCardTexts&) const = default;
};
// The team's figures, for its staff, whose ledger holds every member.
DuesCardTexts duesCardTexts(const TeamLedger& ledger);
// A player's own figures (their ledger holds only their own payments, so it
// says nothing of the team's): "YOUR DUES · THIS SEASON", what they paid of
// what they were billed, and "You owe $80 · $40 overdue" or "You're paid up".
DuesCardTexts ownDuesCardTexts(const MemberBalance* row);

// The dues card of the team's home page: the eyebrow "DUES · THIS SEASON"
// with the paid-up count, collected over billed, a progress bar, who owes
// and what is overdue, and "Review" when the screen hands in where it goes
// (the team's dues tab; a tap on the card goes there too).
class TeamDuesCard : public core::ui::ThemeAware<QWidget> {
 public:
  TeamDuesCard(const TeamLedger& ledger, std::function<void()> review, QWidget* parent = nullptr);
  TeamDuesCard(DuesCardTexts texts, std::function<void()> review, QWidget* parent = nullptr);

  const DuesCardTexts& texts() const { return m_texts; }
  core::ui::PavProgressBar* progressBar() const { return m_bar; }
  // None without a review action.
  core::ui::PavButton* reviewButton() const { return m_review; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  DuesCardTexts m_texts;
  std::function<void()> m_onReview;
  core::ui::PavProgressBar* m_bar = nullptr;
  core::ui::PavButton* m_review = nullptr;
};

}  // namespace qv::dues
