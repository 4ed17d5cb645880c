/*
 * Fills a sheet's comments from the comments part that its first relationship of that type leads
 * to. The authors are listed first, in document order, because a comment names its author by a
 * zero-based position in that list. Each comment is then built whole and stored under its cell
 * reference.
 */
#include "spreadsheet/xlsx/comments.h"

#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xlsx/sheet_relationships.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

namespace qv::spreadsheet {

void readSheetComments(XlsxReader& reader, const SheetPart& part) {
  const SheetRelationship* relationship = firstRelationshipOfType(part.sheet, relationship_types::kComments);
  if (!relationship) return;
  std::optional<XmlDocument> comments = readExtraPart(reader, resolveTarget(part.path, relationship->target));
  if (!comments) return;
  pugi::xml_node document = comments->document();
  // An empty author keeps its place, so that the indexes hold.
  std::vector<std::string> authors;
  for (pugi::xml_node author : descendantElements(document, "author")) authors.push_back(innerText(author));

  for (pugi::xml_node element : descendantElements(document, "comment")) {
    auto ref = attributeValue(element, "ref");
    // Without a reference there is no key to store the comment under, so it is dropped.
    if (!ref || ref->empty()) continue;
    Comment comment;
    auto index = attributeValue(element, "authorId");
    auto authorId = index ? parseInteger(*index) : std::nullopt;
    // With two authors, ids 0 and 1 are accepted. An id of 2 or -1, one that is no integer, or one
    // whose author is empty leaves the author unset, and the comment is still stored.
    if (authorId && *authorId >= 0 && static_cast<std::size_t>(*authorId) < authors.size() &&
        !authors[static_cast<std::size_t>(*authorId)].empty())
      comment.author = authors[static_cast<std::size_t>(*authorId)];
    // Runs are flattened to their text; phonetic runs count as text too.
    for (pugi::xml_node run : descendantElements(childElement(element, "text"), "t")) comment.text += innerText(run);
    part.sheet.comments.insert_or_assign(std::string(*ref), std::move(comment));
  }
}

}  // namespace qv::spreadsheet
