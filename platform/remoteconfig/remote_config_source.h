#pragma once

#include <QString>
#include <map>

#include "platform/async/task.h"

namespace qv::platform::remoteconfig {

using ConfigValues = std::map<QString, QString>;

// Where fetched configuration comes from.
class RemoteConfigSource {
 public:
  virtual ~RemoteConfigSource() = default;
  virtual async::Task<ConfigValues> fetch() = 0;
};

// The local override file: a JSON object of key -> text. A missing file
// gives no values; anything else that is not such an object fails the fetch
// with RemoteConfigError.
class OverrideFileSource final : public RemoteConfigSource {
 public:
  explicit OverrideFileSource(QString filePath) : m_filePath(std::move(filePath)) {}
  async::Task<ConfigValues> fetch() override;

 private:
  QString m_filePath;
};

}  // namespace qv::platform::remoteconfig
