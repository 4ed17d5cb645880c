#pragma once

namespace qv::spreadsheet {

class XlsxReader;

// Registers the sheets; with collectIds the sheets' r:id values join the
// reader's relationship ids and nothing else is read, otherwise the defined
// names, the workbook protection and the date system are read too. The
// part is not kept (XlsxReader::readEventsOnce).
void readWorkbookPart(XlsxReader& reader, bool collectIds = false);

}  // namespace qv::spreadsheet
