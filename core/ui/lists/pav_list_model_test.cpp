/*
 * Drives RecordListModel through setRecords with tiny letter-keyed records and checks what a view
 * would see: the signals sent, their order, the records left and the key look-ups. A short string
 * becomes the records and the model's records are joined back into one, so a case reads as two
 * strings. SignalLog is connected after the first fill, so it holds the steps of the second update
 * alone. Persistent indexes, the reset of a scattered update and the row's roles have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QStringList>

#include "core/ui/lists/record_list_model.h"

namespace qv::core::ui {
namespace {

struct Player {
  QString id;
  int number = 0;
  // Lets the model compare records, so an update signals a change where the numbers differ and
  // stays silent where they are equal.
  bool operator==(const Player&) const = default;
};

// Players named by letter keys, numbered 0 unless given: "abc" or "a1bc".
std::vector<Player> players(const QString& letters) {
  std::vector<Player> result;
  for (QChar c : letters) {
    if (c.isDigit()) {
      // A digit numbers the player before it, so a string has to start with a letter: back() on an
      // empty vector is undefined.
      result.back().number = c.digitValue();
    } else {
      result.push_back({QString(c), 0});
    }
  }
  return result;
}

QString keys(const RecordListModel<Player>& model) {
  QString result;
  for (const Player& player : model.records()) result += player.id;
  return result;
}

// The model's signals, one line each, in order.
struct SignalLog {
  QStringList lines;
  explicit SignalLog(QAbstractItemModel* model) {
    const auto range = [](const char* what, int first, int last) {
      return QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
    };
    // The lambdas hold this log and the connections last as long as the model, so the log has to
    // be alive whenever the model signals.
    QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                     [this, range](const QModelIndex&, int first, int last) { lines << range("remove", first, last); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted,
                     [this, range](const QModelIndex&, int first, int last) { lines << range("insert", first, last); });
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [this, range](const QModelIndex& from, const QModelIndex& to) {
                       lines << range("change", from.row(), to.row());
                     });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, [this] { lines << QStringLiteral("move"); });
    QObject::connect(model, &QAbstractItemModel::modelReset, [this] { lines << QStringLiteral("reset"); });
  }
};

RecordListModel<Player>* newModel() {
  return new RecordListModel<Player>(
      [](const Player& p) { return p.id; },
      [](const Player& p) { return ListRow{.title = QStringLiteral("#%1").arg(p.number)}; });
}

TEST(RecordListModelTest, UpdatesAreSignalledStepByStep) {
  // Removals run from the bottom up, insertions from the top down. From abcd to xdb7, c goes from
  // row 2 and a from row 0, leaving bd; the move makes db, b changes at row 1 and x comes in at
  // row 0. The change is at row 1, not 2, because x is not in yet.
  const struct {
    const char* before;
    const char* after;
    QStringList steps;
  } cases[] = {
      {"abcd", "abcd", {}},
      {"abcd", "ab7cd", {"change 1-1"}},
      {"a1b1c1d1", "a2b1c2d2", {"change 0-0", "change 2-3"}},
      {"abcd", "abxycd", {"insert 2-3"}},
      {"abcd", "xabcdy", {"insert 0-0", "insert 5-5"}},
      {"abcdef", "acf", {"remove 3-4", "remove 1-1"}},
      {"abcd", "dcba", {"move"}},
      {"abcd", "xdb7", {"remove 2-2", "remove 0-0", "move", "change 1-1", "insert 0-0"}},
      {"", "ab", {"reset"}},
      {"ab", "", {"reset"}},
      {"abc", "aab", {"reset"}},  // a key twice: shown as given, after a reset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(QLatin1String(c.before), QLatin1String(c.after)).toStdString());
    std::unique_ptr<RecordListModel<Player>> model(newModel());
    model->setRecords(players(QLatin1String(c.before)));
    SignalLog log(model.get());
    model->setRecords(players(QLatin1String(c.after)));
    EXPECT_EQ(log.lines, c.steps);
    QString expected = QLatin1String(c.after);
    expected.remove(QRegularExpression(QStringLiteral("\\d")));
    EXPECT_EQ(keys(*model), expected);
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString key = expected.mid(row, 1);
      // A key given twice has no single row to expect: for aab just b is looked up, at row 2.
      if (expected.count(key) == 1) {
        EXPECT_EQ(model->rowOfKey(key), row);
      }
    }
  }
}

TEST(RecordListModelTest, RowsHeldByViewsFollowTheirKeys) {
  std::unique_ptr<RecordListModel<Player>> model(newModel());
  model->setRecords(players("abcde"));
  const QPersistentModelIndex c = model->index(2);
  const QPersistentModelIndex e = model->index(4);
  const QPersistentModelIndex b = model->index(1);
  // b and d go, the survivors turn round to e, c, a, then x and y come in at the ends: e moves
  // from row 4 to 1, c ends at row 2 again and b's index turns invalid.
  model->setRecords(players("xecay"));
  EXPECT_EQ(model->keyAt(c.row()), QStringLiteral("c"));
  EXPECT_EQ(model->keyAt(e.row()), QStringLiteral("e"));
  EXPECT_FALSE(b.isValid());
}

TEST(RecordListModelTest, TooScatteredAnUpdateResets) {
  std::unique_ptr<RecordListModel<Player>> model(newModel());
  std::vector<Player> many;
  // 256 records; keeping the even ones makes 128 separate one-row removals, twice kMaxRuns.
  for (int i = 0; i < 4 * PavListModel::kMaxRuns; ++i) many.push_back({QString::number(i), 0});
  model->setRecords(many);
  std::vector<Player> everyOther;
  for (size_t i = 0; i < many.size(); i += 2) everyOther.push_back(many[i]);
  SignalLog log(model.get());
  model->setRecords(everyOther);
  EXPECT_EQ(log.lines, QStringList{"reset"});
  EXPECT_EQ(model->rowCount(), int(everyOther.size()));
}

TEST(RecordListModelTest, RolesCarryTheKeyAndTheRowText) {
  // The upper-case title tells the title roles from the key role: B against b.
  auto* model = new RecordListModel<Player>(
      [](const Player& p) { return p.id; },
      [](const Player& p) { return ListRow{.title = p.id.toUpper(), .subtitle = QStringLiteral("Forward")}; });
  std::unique_ptr<RecordListModel<Player>> owner(model);
  model->setRecords(players("ab"));
  const QModelIndex b = model->index(1);
  EXPECT_EQ(b.data(PavListModel::KeyRole).toString(), QStringLiteral("b"));
  EXPECT_EQ(b.data(Qt::DisplayRole).toString(), QStringLiteral("B"));
  EXPECT_EQ(b.data(Qt::AccessibleTextRole).toString(), QStringLiteral("B"));
  EXPECT_EQ(b.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Forward"));
  EXPECT_EQ(recordAt<Player>(b).id, QStringLiteral("b"));
  EXPECT_EQ(model->rowOfKey(QStringLiteral("z")), -1);
}

}  // namespace
}  // namespace qv::core::ui
