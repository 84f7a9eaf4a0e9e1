#pragma once
// How deeply the elements of a report's HTML nest. Qt lays nested elements out by
// recursion, so a report nested beyond a sane depth is refused before it is laid out.

#include <cstddef>
#include <string_view>

namespace orv {

inline constexpr std::size_t kMaxHtmlNesting = 64;

// The greatest number of elements open at once: void elements (br, img, ...) and "/>"
// open none, a closing tag closes up to its element, and a p, li, td, th, tr or option
// ends the open one of its kind, as HTML does. Comments, declarations and the text of
// style and script elements are skipped.
std::size_t HtmlNestingDepth(std::string_view html);

}  // namespace orv
