/*
 * Turns relationship targets and part paths into other package paths by text work alone; no
 * archive is consulted, so a result may name a part that does not exist. Targets of the workbook
 * go through normalizedTarget, which strips a known prefix, while targets of other parts go
 * through resolveTarget, which walks folders. Relationship part names and fresh relationship
 * numbers are derived here too.
 */
#include "spreadsheet/xlsx/package_paths.h"

#include "spreadsheet/formula/ascii_text.h"

#include <algorithm>

namespace qv::spreadsheet {

namespace {

// The result views the caller's text. "/xl/" is tested first because "/" matches it as well and
// would leave "xl/" in place.
std::string_view normalizedTarget(std::string_view target) {
  if (target.starts_with("/xl/"))
    target.remove_prefix(4);
  else if (target.starts_with("/"))
    target.remove_prefix(1);
  return target;
}

}  // namespace

std::string normalizeTarget(std::string_view target) { return std::string(normalizedTarget(target)); }

std::string workbookPartPath(std::string_view target) {
  constexpr std::string_view kFolder = "xl/";
  std::string_view normalized = normalizedTarget(target);
  std::string path;
  path.reserve(kFolder.size() + normalized.size());
  path.append(kFolder).append(normalized);
  return path;
}

std::string resolveTarget(std::string_view ownerPart, std::string_view target) {
  if (target.starts_with("/")) return std::string(target.substr(1));
  std::vector<std::string_view> segments;
  auto split = [](std::string_view text, auto visit) {
    while (true) {
      std::size_t slash = text.find('/');
      visit(text.substr(0, slash));
      if (slash == std::string_view::npos) return;
      text.remove_prefix(slash + 1);
    }
  };
  // The owner's file name is dropped, leaving its folder; an owner without a slash sits at the
  // root and adds no segments.
  std::size_t lastSlash = ownerPart.rfind('/');
  if (lastSlash != std::string_view::npos) {
    split(ownerPart.substr(0, lastSlash), [&](std::string_view piece) {
      if (!piece.empty()) segments.push_back(piece);
    });
  }
  // From "xl/drawings/drawing1.xml", the target "../media/./image1.png" pops "drawings", adds
  // "media", skips "." and ends as "xl/media/image1.png".
  split(target, [&](std::string_view piece) {
    if (piece == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!piece.empty() && piece != ".") {
      segments.push_back(piece);
    }
  });
  std::string path;
  for (std::string_view segment : segments) {
    if (!path.empty()) path += '/';
    path += segment;
  }
  return path;
}

std::string relsPartName(std::string_view partPath) {
  std::string name;
  assignRelsPartName(name, partPath);
  return name;
}

void assignRelsPartName(std::string& name, std::string_view partPath) {
  std::size_t lastSlash = partPath.rfind('/');
  // The folder keeps its slash, so a root part "a.xml" gives "_rels/a.xml.rels" with no leading
  // slash.
  std::string_view folder =
      lastSlash == std::string_view::npos ? std::string_view() : partPath.substr(0, lastSlash + 1);
  std::string_view file = lastSlash == std::string_view::npos ? partPath : partPath.substr(lastSlash + 1);
  constexpr std::string_view kFolder = "_rels/", kExtension = ".rels";
  // Clearing comes before partPath is copied, so partPath must not view name's own text.
  name.clear();
  name.reserve(folder.size() + kFolder.size() + file.size() + kExtension.size());
  name.append(folder).append(kFolder).append(file).append(kExtension);
}

std::int64_t nextRelationshipId(const std::vector<std::string>& ids) {
  std::int64_t highest = 0;
  for (const std::string& id : ids) {
    if (!std::string_view(id).starts_with("rId")) continue;
    if (auto number = parseDigits(std::string_view(id).substr(3))) highest = std::max(highest, *number);
  }
  // INT64_MAX comes back as it is, since adding one would overflow.
  return highest == INT64_MAX ? highest : highest + 1;
}

}  // namespace qv::spreadsheet
