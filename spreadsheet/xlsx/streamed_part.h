#pragma once

#include "spreadsheet/xml/xml_text_check.h"
#include "spreadsheet/xml/xml_tokenizer.h"
#include "spreadsheet/zip/zip_archive.h"

#include <functional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// A part's text as it streams from the archive, for a tokenizer: checked
// as a tokenizer checks a whole text up front (UTF-8, NUL characters). At
// the first fault it throws Fault.
class CheckedPartText : public XmlTextSource {
 public:
  explicit CheckedPartText(ZipEntryReader& bytes) : m_bytes(bytes) {}
  std::string_view next() override;
  struct Fault {};

  // Reads and checks what the tokenizer has not taken; throws no Fault.
  void drain();
  const XmlTextCheck& check() const { return m_check; }

 private:
  ZipEntryReader& m_bytes;
  XmlTextCheck m_check;
  bool m_ended = false;
  bool m_throwsFaults = true;
};

// Runs read over the entry's text as it streams from the archive, never
// holding it whole. A failure of the reading itself is raised only after
// the rest of the part has been read and checked, since a reader of the
// whole text meets a ZIP error or malformed UTF-8 or a NUL character
// anywhere in the part first.
void readStreamedPart(const ZipArchive& archive, const ZipEntry& entry, const std::string& path,
                      const std::function<void(XmlTextSource& text)>& read);

}  // namespace qv::spreadsheet
