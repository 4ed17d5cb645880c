#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qv::teams {

// Values by uid in the order the uids first came (names by uid, RSVPs by
// uid). A later value for a uid already held replaces it in its place.
template <class V>
class UidMap {
 public:
  using Entry = std::pair<QString, V>;

  void insertOrAssign(const QString& uid, V value) {
    const auto found = m_index.constFind(uid);
    if (found != m_index.constEnd()) {
      m_entries[*found].second = std::move(value);
      return;
    }
    m_index.insert(uid, m_entries.size());
    m_entries.emplace_back(uid, std::move(value));
  }

  // Null when the uid is not held.
  const V* find(const QString& uid) const {
    const auto found = m_index.constFind(uid);
    return found == m_index.constEnd() ? nullptr : &m_entries[*found].second;
  }
  bool contains(const QString& uid) const { return m_index.contains(uid); }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  QStringList uids() const {
    QStringList all;
    all.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const Entry& entry : m_entries) all << entry.first;
    return all;
  }

  typename std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

  bool operator==(const UidMap& other) const { return m_entries == other.m_entries; }

 private:
  std::vector<Entry> m_entries;
  QHash<QString, size_t> m_index;
};

}  // namespace qv::teams
