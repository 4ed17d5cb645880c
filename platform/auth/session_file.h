#pragma once

#include <QString>
#include <optional>

namespace qv::platform::auth {

// Where this installation keeps the raw token of its signed-in session (the
// account store holds only its hash). An empty path keeps it in memory only.
class SessionFile {
 public:
  explicit SessionFile(QString path);

  std::optional<QString> read() const;
  // Written atomically, readable by the owner only.
  void write(const QString& token);
  void clear();

 private:
  QString m_path;
  std::optional<QString> m_memory;
};

}  // namespace qv::platform::auth
