/*
 * Decides whether a sprite name leads to a usable picture without decoding that picture.
 * sprite_problem joins the steps: it looks the name up under the sprites folder, reads the head of
 * the file it finds, and hands that to the SVG or the PNG check by extension. Each check returns
 * the reason for a refusal, or nothing when it finds none, and the file's path is put in front of
 * that reason. No state is kept between calls.
 */
#include "platform/view/sprite_check.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/compat/float_text.h"

namespace engine {

namespace {

// Enough of a file to hold its header or its root element.
constexpr std::size_t kHeadBytes = 64 * 1024;

std::string read_head(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer fills only part of it, so the head is cut to the bytes read. A
  // file that cannot be opened gives an empty head, which both checks refuse.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void skip_space(std::string_view s, std::size_t& i) {
  while (i < s.size() && is_space(s[i])) ++i;
}

// Moves past the next `end`; false when there is none.
bool skip_past(std::string_view s, std::size_t& i, std::string_view end) {
  const auto at = s.find(end, i);
  if (at == std::string_view::npos) return false;
  i = at + end.size();
  return true;
}

// A length as SVG writes it ("180", "12.5px", "3cm"): the number before its
// unit, or nothing when it is a percentage or no number.
std::optional<double> length_of(std::string_view v) {
  std::size_t i = 0;
  skip_space(v, i);
  const auto number = read_double(v.substr(i));
  if (!number) return std::nullopt;
  // read_double also gives the count of characters it used, so this search starts at the unit:
  // "50%" gives nothing, while "12.5px" uses 4 characters and gives 12.5.
  if (v.substr(i + number->second).find('%') != std::string_view::npos) return std::nullopt;
  return number->first;
}

// "min-x min-y width height", by spaces or commas.
std::vector<double> numbers_of(std::string_view v) {
  std::vector<double> out;
  std::size_t i = 0;
  while (i < v.size()) {
    while (i < v.size() && (is_space(v[i]) || v[i] == ',')) ++i;
    if (i >= v.size()) break;
    const auto number = read_double(v.substr(i));
    // One unreadable entry drops the whole list, so "0 0 64 x" gives no numbers and fails the
    // caller's count of four.
    if (!number) return {};
    out.push_back(number->first);
    i += number->second;
  }
  return out;
}

bool positive(double d) { return std::isfinite(d) && d > 0.0; }

std::optional<std::string> png_problem(std::string_view head) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes are the signature (8), the chunk length (4), the type IHDR (4), then width and
  // height (4 each). Testing the size first keeps the reads at 16 and 20 inside the head.
  if (head.size() < 24 || std::memcmp(head.data(), kSignature, 8) != 0 || head.substr(12, 4) != "IHDR") {
    return "not a PNG image";
  }
  auto big_endian = [&](std::size_t at) {
    std::uint32_t v = 0;
    // The cast stops a signed char from spreading its sign bit over the bytes already gathered.
    // The bytes 00 00 01 2C come out as 1 × 256 + 44 = 300.
    for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(head[at + k]);
    return v;
  };
  if (big_endian(16) == 0 || big_endian(20) == 0) return "the image is 0 pixels wide or high";
  return std::nullopt;
}

}  // namespace

std::optional<SpritePicture> find_sprite_picture(const std::filesystem::path& dir, const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::filesystem::path rel(name);
  // Joining a path that has a root to `dir` can replace `dir` altogether, so such names are
  // refused before the join.
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  for (const auto& part : rel) {
    if (part == "..") return std::nullopt;
  }
  std::error_code ec;
  for (const auto& [ext, svg] : {std::pair{".svg", true}, std::pair{".png", false}}) {
    std::filesystem::path p = dir / rel;
    p += ext;
    // With an error code passed in, a file system error counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(p, ec)) return SpritePicture{p, svg};
  }
  return std::nullopt;
}

std::optional<std::string> svg_problem(std::string_view s) {
  std::size_t i = 0;
  if (s.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  // The prolog: declaration, comments, processing instructions, a doctype.
  while (true) {
    skip_space(s, i);
    if (s.substr(i, 4) == "<!--") {
      if (!skip_past(s, i, "-->")) return "a comment is not closed";
    } else if (s.substr(i, 2) == "<?") {
      if (!skip_past(s, i, "?>")) return "the XML declaration is not closed";
    } else if (s.substr(i, 9) == "<!DOCTYPE") {
      // A '[' before the first '>' opens an internal subset, whose declarations hold '>'
      // themselves, so the search is then for "]>". With no '[' the position is npos, the largest
      // value, and the comparison is false.
      const auto bracket = s.find('[', i), close = s.find('>', i);
      if (!skip_past(s, i, bracket < close ? "]>" : ">")) return "the doctype is not closed";
    } else {
      break;
    }
  }
  // The character after the name must end it, so "<svgx" is not taken for the root.
  if (s.substr(i, 4) != "<svg" || i + 4 >= s.size() || !(is_space(s[i + 4]) || s[i + 4] == '>' || s[i + 4] == '/')) {
    return "not an SVG image (its first element is not <svg>)";
  }
  i += 4;
  std::optional<std::string_view> width, height, view_box;
  while (true) {
    skip_space(s, i);
    if (i >= s.size()) return "the <svg> element is not closed";
    if (s[i] == '>' || s[i] == '/') break;
    const std::size_t name_start = i;
    while (i < s.size() && !is_space(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
    const std::string_view name = s.substr(name_start, i - name_start);
    skip_space(s, i);
    if (i >= s.size() || s[i] != '=') return "attribute '" + std::string(name) + "' of <svg> has no value";
    ++i;
    skip_space(s, i);
    if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return "attribute '" + std::string(name) + "' of <svg> is not quoted";
    const char quote = s[i++];
    // Only the quote that opened the value closes it, so a '>' or the other kind of quote inside
    // does not end the tag.
    const auto end = s.find(quote, i);
    if (end == std::string_view::npos) return "attribute '" + std::string(name) + "' of <svg> is not closed";
    const std::string_view value = s.substr(i, end - i);
    i = end + 1;
    if (name == "width") width = value;
    if (name == "height") height = value;
    if (name == "viewBox") view_box = value;
  }
  // A length in percent, or none, leaves the size to the viewBox, or to the
  // drawing's own bounds.
  for (const auto& [attribute, value] : {std::pair{"width", width}, std::pair{"height", height}}) {
    if (!value) continue;
    if (const auto d = length_of(*value); d && !positive(*d)) {
      return std::string(attribute) + " " + shortest_double_text(*d) + " is not above 0";
    }
  }
  if (view_box) {
    const auto box = numbers_of(*view_box);
    if (box.size() != 4) return "viewBox '" + std::string(*view_box) + "' is not four numbers";
    if (!positive(box[2]) || !positive(box[3])) return "viewBox '" + std::string(*view_box) + "' has no size above 0";
  }
  return std::nullopt;
}

std::optional<std::string> sprite_problem(const std::filesystem::path& assets_dir, const std::string& name) {
  const auto dir = assets_dir / "sprites";
  const auto picture = find_sprite_picture(dir, name);
  if (!picture) {
    return "no sprite '" + name + "' (neither " + (dir / (name + ".svg")).string() + " nor .png)";
  }
  const std::string head = read_head(picture->file);
  const auto problem = picture->svg ? svg_problem(head) : png_problem(head);
  if (problem) return picture->file.string() + ": " + *problem;
  return std::nullopt;
}

}  // namespace engine
