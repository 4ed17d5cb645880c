#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "features/import/pipeline/import_row_checks.h"
#include "features/import/pipeline/repeat_index.h"

namespace qv::importing {

// The checks of a flow whose rows repeat one another by one text (a players
// file's e-mail, a teams file's name), each row pointing at the first
// earlier row with its text (duplicateOfLine), and are otherwise checked
// each on its own (checkRow: against the team's invites, the league's teams).
template <class Row>
class RepeatChecks : public ImportRowChecks<Row> {
 public:
  using KeyOf = std::function<const QString&(const Row&)>;
  using CheckRow = std::function<void(Row&)>;

  RepeatChecks(KeyOf keyOf, CheckRow checkRow) : m_keyOf(std::move(keyOf)), m_checkRow(std::move(checkRow)) {}

  void checkAll(std::vector<Row>& rows) override {
    std::vector<QByteArray> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows) keys.push_back(m_keyOf(row).toUtf8());
    std::vector<KeyedLine> keyed;
    keyed.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keyed.push_back({rows[i].line, view(keys[i])});
    const std::vector<std::optional<int>> firstLines = m_repeats.assign(keyed);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i].duplicateOfLine = firstLines[i];
      m_checkRow(rows[i]);
    }
  }

  std::vector<int> checkFix(std::vector<Row>& rows, int index, const Row& before) override {
    Row& row = rows[static_cast<std::size_t>(index)];
    m_checkRow(row);
    const QByteArray from = m_keyOf(before).toUtf8();
    const QByteArray to = m_keyOf(row).toUtf8();
    return point(rows, m_repeats.rekey(row.line, view(from), view(to)));
  }

  std::vector<int> checkRemoval(std::vector<Row>& rows, const Row& removed) override {
    const QByteArray key = m_keyOf(removed).toUtf8();
    return point(rows, m_repeats.remove(removed.line, view(key)));
  }

 private:
  static std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
  }
  static std::vector<int> point(std::vector<Row>& rows, const std::vector<RepeatOf>& repeats) {
    std::vector<int> indices;
    indices.reserve(repeats.size());
    for (const RepeatOf& repeat : repeats) {
      const int index = indexOfLine(rows, repeat.line);
      if (index < 0) continue;
      rows[static_cast<std::size_t>(index)].duplicateOfLine = repeat.firstLine;
      indices.push_back(index);
    }
    return indices;
  }

  KeyOf m_keyOf;
  CheckRow m_checkRow;
  RepeatIndex m_repeats;
};

}  // namespace qv::importing
