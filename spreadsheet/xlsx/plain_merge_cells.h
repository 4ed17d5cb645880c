#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The merges of a sheet part's document as most producers write them: the
// first "<mergeCell" of the text starts the start tag of a mergeCells
// element, with attributes of plain names and values; nothing before it is
// a comment, CDATA section, DOCTYPE or processing instruction but a
// leading XML declaration; its content is blanks and <mergeCell ref="..."/>
// elements whose refs hold only capital letters, digits, '$' and ':', up to
// its first "</mergeCells>"; and no "<mergeCell" follows. Such content is
// well-formed, declares no namespace, and its mergeCell elements are the
// document's every one: the merges can be read from the text, and the
// document parsed without it.
struct PlainMergeList {
  // The content's place in the text.
  std::size_t begin = 0, end = 0;
  std::size_t count = 0;
};

std::optional<PlainMergeList> findPlainMergeList(std::string_view text);

// Calls visit with each ref of a plain merge list's content, in order.
template <typename Visit>
void forEachPlainMergeRef(std::string_view content, Visit&& visit) {
  constexpr std::string_view kStart = "<mergeCell ref=\"";
  for (std::size_t at = content.find('<'); at != std::string_view::npos; at = content.find('<', at)) {
    const std::size_t refAt = at + kStart.size();
    const std::size_t refEnd = content.find('"', refAt);
    visit(content.substr(refAt, refEnd - refAt));
    at = content.find('>', refEnd) + 1;
  }
}

// The text with a plain merge list's content cut out, the mergeCells
// element left empty.
void cutPlainMergeList(std::string_view text, const PlainMergeList& list, std::string& cut);

}  // namespace qv::spreadsheet
