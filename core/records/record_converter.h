#pragma once

#include "core/records/record.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/typed.h"

namespace qv::core::records {

// The database converter of a record: a document reads through fromData
// with its id as the key, a record writes through toData. A repository is
// then `database.collection("teams").withConverter(records::converter<Team>())`.
template <Record R>
platform::docdb::Converter<R> converter() {
  return {
      .fromSnapshot =
          [](const platform::docdb::DocumentSnapshot& snapshot) { return fromData<R>(snapshot.data(), snapshot.id()); },
      .toData = [](const R& record) { return toData(record); },
  };
}

}  // namespace qv::core::records
