/*
 * Turns RTF into paragraphs of styled runs in one forward pass. Read sends braces to a stack of
 * groups, a backslash to ReadControl and ControlWord, and other characters to Character. Code-page
 * bytes gather in m_bytes until FlushBytes converts them; group and style changes and directly
 * added text flush first, so that the bytes land in the right order and style. AppendToRun builds
 * the runs of m_paragraph, which EndParagraph moves into the document.
 */
#include "prompthost-core/RtfReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "dialogs-common/Utf8.h"
#include "support/OrvIconv.h"

namespace PromptHost {
namespace {

constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 288;
// Parameters are 16-bit in RTF; longer digit runs are read and clamped, never overflowed.
constexpr std::int64_t kParameterLimit = 1'000'000;
constexpr std::size_t kMaxControlWordLength = 32;
// Deeper groups are still matched but keep the style of the deepest one held.
constexpr std::size_t kMaxGroupDepth = 512;
// A fallback longer than this after "\u" is not one.
constexpr int kMaxUnicodeSkip = 16;
constexpr int kDefaultCodePage = 1252;

// Destinations whose text is no part of the document.
constexpr std::array<std::string_view, 28> kSkippedDestinations{
    "fonttbl",   "stylesheet", "info",       "pict",     "header",     "headerl",   "headerr",
    "headerf",   "footer",     "footerl",    "footerr",  "footerf",    "footnote",  "listtable",
    "listoverridetable",       "rsidtbl",    "filetbl",  "revtbl",     "xmlnstbl",  "fldinst",
    "object",    "themedata",  "colorschememapping",   "latentstyles", "datastore", "generator",
    "pgdsctbl",  "mmathPr"};

// What becomes of a group's content: Text goes to the document, Skip is dropped, ColorTable takes
// only colour words and semicolons. A nested group copies its parent's mode, so groups inside a
// skipped one are skipped too.
enum class Mode { Text, Skip, ColorTable };

// The state that a closing brace restores. Code page and colour table are kept in the Reader
// instead, because they outlast the group that sets them.
struct Group {
  RtfStyle style;
  Mode mode = Mode::Text;
  int unicodeSkip = 1;
};

// Surrogates and values above 0x10FFFF have no UTF-8 form and become U+FFFD. For example, 0x2014
// takes the three-byte branch and gives 0xE2 0x80 0x94.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    codePoint = 0xFFFD;
  }
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string CodePageName(int codePage) {
  switch (codePage) {
    case 65001:
      return "UTF-8";
    case 10000:
      return "MACINTOSH";
    default:
      return "CP" + std::to_string(codePage);
  }
}

// Bytes of the document's code page as UTF-8; bytes that do not convert are dropped, and a code page
// that iconv does not know is read as Windows-1252. iconv passes some ill-formed UTF-8 through (five-byte
// forms from a UTF-8 document), which a text view would refuse whole: only well-formed text leaves here.
std::string CodePageToUtf8(const std::string& bytes, int codePage) {
  // Takes every code page to agree with ASCII below 0x80, which spares plain text the conversion.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return bytes;
  }
  for (const int candidate : {codePage, kDefaultCodePage}) {
    try {
      return OrvDialogs::DropInvalidUtf8(OrvIconv::Convert<char, char>(
          bytes, OrvIconv::HandleErrIgnore<char, char>, CodePageName(candidate), "UTF-8"));
    } catch (const std::runtime_error&) {
      // unknown code page: try the default one
    }
  }
  return {};
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
 public:
  // The base group pushed here is never popped, so Current() always has an element to return.
  explicit Reader(std::string_view rtf) : m_in(rtf) { m_groups.push_back(Group{}); }

  RtfDocument Read() {
    while (m_pos < m_in.size()) {
      const char c = m_in[m_pos++];
      switch (c) {
        case '{':
          OpenGroup();
          break;
        case '}':
          CloseGroup();
          break;
        case '\\':
          ReadControl();
          break;
        // Raw line breaks are no text in RTF. They leave m_groupStart alone, so a control word on
        // the line after "{" still counts as the group's first.
        case '\r':
        case '\n':
          break;
        default:
          m_groupStart = false;
          Character(c);
      }
    }
    // Keeps text that no "\par" ended, without adding an empty paragraph when the input ends right
    // after one.
    EndParagraph(/*keepEmpty=*/false);
    return std::move(m_document);
  }

 private:
  Group& Current() { return m_groups.back(); }

  void OpenGroup() {
    FlushBytes();
    m_pendingSkip = 0;
    if (m_groups.size() >= kMaxGroupDepth) {
      ++m_overflowDepth;
      return;
    }
    // The new group starts as a copy of its parent. push_back copes with a reference to its own
    // element even when it reallocates.
    m_groups.push_back(Current());
    m_groupStart = true;
  }

  void CloseGroup() {
    // Must come before the pop: the waiting bytes belong to the style of the group that closes.
    FlushBytes();
    m_pendingSkip = 0;
    // Groups beyond the depth limit were only counted, so their closing braces are taken off the
    // count before a held group is popped.
    if (m_overflowDepth > 0) {
      --m_overflowDepth;
    } else if (m_groups.size() > 1) {
      if (Current().mode == Mode::ColorTable) {
        m_colorTableDone = true;
      }
      m_groups.pop_back();
    }
    // A closing brace without its opening one is ignored.
  }

  void ReadControl() {
    if (m_pos >= m_in.size()) {
      return;
    }
    const char c = m_in[m_pos];
    if (IsLetter(c)) {
      ReadControlWord();
      return;
    }
    ++m_pos;
    // Any control symbol uses up the group start, so "\*" skips the group only right after the
    // brace, as in "{\*\generator x}".
    const bool groupStart = std::exchange(m_groupStart, false);
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Character(c);
        break;
      case '\'':
        HexByte();
        break;
      case '~':
        Unicode(0x00A0);
        break;
      case '_':
        Unicode(0x2011);
        break;
      case '*':
        if (groupStart) {
          Current().mode = Mode::Skip;
        }
        break;
      // A backslash before a line break means the same as "\par".
      case '\r':
      case '\n':
        ControlWord("par", std::nullopt, false);
        break;
      default:
        // "\-" (optional hyphen) and other symbols show nothing.
        break;
    }
  }

  void ReadControlWord() {
    const std::size_t start = m_pos;
    while (m_pos < m_in.size() && IsLetter(m_in[m_pos])) {
      ++m_pos;
    }
    // Only the compared word is cut to the limit; m_pos has passed all its letters, so the rest
    // does not turn up as text.
    const std::string_view word = m_in.substr(start, std::min(m_pos - start, kMaxControlWordLength));
    std::optional<std::int64_t> parameter;
    bool negative = false;
    // A minus counts only before a digit: "\b-x" turns bold on and leaves "-x" as text.
    if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && IsDigit(m_in[m_pos + 1])) {
      negative = true;
      ++m_pos;
    }
    if (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
      std::int64_t value = 0;
      while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
        // Clamping at each digit keeps the product small, while surplus digits are still consumed.
        // "\fs99999999" arrives as 1000000 and is then held to 288 half points.
        value = std::min(kParameterLimit, value * 10 + (m_in[m_pos] - '0'));
        ++m_pos;
      }
      parameter = negative ? -value : value;
    }
    if (m_pos < m_in.size() && m_in[m_pos] == ' ') {
      ++m_pos;  // the delimiter belongs to the control word
    }
    ControlWord(word, parameter, std::exchange(m_groupStart, false));
  }

  void ControlWord(std::string_view word, std::optional<std::int64_t> parameter, bool groupStart) {
    Group& group = Current();
    // Comes before the mode checks because binary data can stand in a skipped group, and a brace
    // among its bytes would upset the matching of groups. m_pos is already past the delimiting
    // space, at the first data byte.
    if (word == "bin") {
      // Binary data: its bytes are no text, whatever they look like.
      const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, parameter.value_or(0)));
      m_pos = std::min(m_in.size(), m_pos + count);
      return;
    }
    if (group.mode == Mode::Skip) {
      return;
    }
    if (group.mode == Mode::ColorTable) {
      ColorTableWord(word, parameter);
      return;
    }
    if (word == "colortbl" && groupStart && !m_colorTableDone) {
      group.mode = Mode::ColorTable;
      return;
    }
    // These words open a destination only as the first word of a group; elsewhere they fall
    // through and change nothing.
    if (groupStart && std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
                          kSkippedDestinations.end()) {
      group.mode = Mode::Skip;
      return;
    }
    // A toggle without a number is on: "\b" and "\b1" set bold, "\b0" clears it.
    const bool on = parameter.value_or(1) != 0;
    if (word == "u") {
      if (parameter) {
        UnicodeEscape(*parameter);
      }
      return;
    }
    // Two "\par" in a row give an empty paragraph, which keeps blank lines. With "\cell" as a tab
    // and "\row" here, a table row becomes one line.
    if (word == "par" || word == "row" || word == "sect" || word == "page") {
      EndParagraph(/*keepEmpty=*/true);
    } else if (word == "line") {
      Text("\n");
    } else if (word == "tab" || word == "cell") {
      Text("\t");
    } else if (word == "emdash") {
      Unicode(0x2014);
    } else if (word == "endash") {
      Unicode(0x2013);
    } else if (word == "bullet") {
      Unicode(0x2022);
    } else if (word == "lquote") {
      Unicode(0x2018);
    } else if (word == "rquote") {
      Unicode(0x2019);
    } else if (word == "ldblquote") {
      Unicode(0x201C);
    } else if (word == "rdblquote") {
      Unicode(0x201D);
    } else if (word == "b") {
      SetStyle([on](RtfStyle& style) { style.bold = on; });
    } else if (word == "i") {
      SetStyle([on](RtfStyle& style) { style.italic = on; });
    } else if (word == "ul") {
      SetStyle([on](RtfStyle& style) { style.underline = on; });
    } else if (word == "ulnone") {
      SetStyle([](RtfStyle& style) { style.underline = false; });
    } else if (word == "fs") {
      const auto size = static_cast<int>(
          std::clamp<std::int64_t>(parameter.value_or(RtfStyle::kDefaultHalfPoints), kMinHalfPoints, kMaxHalfPoints));
      SetStyle([size](RtfStyle& style) { style.fontHalfPoints = size; });
    } else if (word == "cf") {
      const std::int64_t index = parameter.value_or(0);
      // An index outside the table gives the standard colour, as does an entry without colour
      // words. With ";\red255;" read as the table, "\cf0" is standard and "\cf1" is red.
      const std::optional<RtfColor> color =
          index >= 0 && index < static_cast<std::int64_t>(m_colors.size()) ? m_colors[static_cast<std::size_t>(index)]
                                                                          : std::nullopt;
      SetStyle([color](RtfStyle& style) { style.color = color; });
    } else if (word == "plain") {
      SetStyle([](RtfStyle& style) { style = RtfStyle{}; });
    } else if (word == "uc") {
      group.unicodeSkip = static_cast<int>(std::clamp<std::int64_t>(parameter.value_or(1), 0, kMaxUnicodeSkip));
    } else if (word == "ansicpg") {
      // The bytes read so far were written in the old code page and must be converted before it
      // changes.
      FlushBytes();
      if (parameter && *parameter > 0) {
        m_codePage = static_cast<int>(*parameter);
      }
    } else if (word == "mac") {
      m_codePage = 10000;
    } else if (word == "pc") {
      m_codePage = 437;
    } else if (word == "pca") {
      m_codePage = 850;
    }
    // Any other control word changes nothing that the preview shows.
  }

  void ColorTableWord(std::string_view word, std::optional<std::int64_t> parameter) {
    // A missing number counts as 0, and 300 becomes 255 rather than wrapping in the 8-bit type.
    const auto value = static_cast<std::uint8_t>(std::clamp<std::int64_t>(parameter.value_or(0), 0, 255));
    if (word == "red") {
      m_colorEntry.red = value;
    } else if (word == "green") {
      m_colorEntry.green = value;
    } else if (word == "blue") {
      m_colorEntry.blue = value;
    } else {
      return;
    }
    // Tells an explicit black, "\red0\green0\blue0;", from an entry without colour words.
    m_colorEntrySet = true;
  }

  template <typename Change>
  void SetStyle(Change change) {
    // Text before the change keeps its old style: in "ab\b cd" only "cd" is bold.
    FlushBytes();
    change(Current().style);
  }

  void Character(char c) {
    const Mode mode = Current().mode;
    if (mode == Mode::ColorTable) {
      if (c == ';') {
        // An entry without colour words (the first one, usually) is the standard colour.
        m_colors.push_back(m_colorEntrySet ? std::optional(m_colorEntry) : std::nullopt);
        m_colorEntry = {};
        m_colorEntrySet = false;
      }
      return;
    }
    // SkipFallback counts down when called, so it is asked only for characters that would
    // otherwise be text.
    if (mode == Mode::Skip || SkipFallback()) {
      return;
    }
    m_bytes += c;
  }

  void HexByte() {
    int value = 0;
    int digits = 0;
    // Takes two digits at most: "\'e9" gives 14 * 16 + 9 = 233.
    while (digits < 2 && m_pos < m_in.size() && HexValue(m_in[m_pos]) >= 0) {
      value = value * 16 + HexValue(m_in[m_pos++]);
      ++digits;
    }
    if (digits == 0 || Current().mode != Mode::Text || SkipFallback()) {
      return;
    }
    m_bytes += static_cast<char>(value);
  }

  // The characters after "\u" that stand in for it in readers without unicode.
  bool SkipFallback() {
    if (m_pendingSkip == 0) {
      return false;
    }
    --m_pendingSkip;
    return true;
  }

  void UnicodeEscape(std::int64_t value) {
    // Values above 32767 are written as negative numbers; anything outside 16 bits is no character.
    const bool valid = value >= -32768 && value <= 65535;
    const auto unit = valid ? static_cast<std::uint32_t>(value < 0 ? value + 65536 : value) : 0xFFFDU;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // Earlier bytes must go out before the surrogate is stored, or AppendToRun would take it as
      // unpaired and put U+FFFD in front of them.
      FlushBytes();
      m_highSurrogate = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF && m_highSurrogate) {
      const std::uint32_t codePoint = 0x10000 + ((*m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00);
      // Cleared before the append, since AppendToRun treats a surrogate still held as one without
      // its low half.
      m_highSurrogate.reset();
      Unicode(codePoint);
    } else {
      // A low surrogate without a high one also comes here, and AppendUtf8 makes it U+FFFD.
      Unicode(unit);
    }
    m_pendingSkip = Current().unicodeSkip;
  }

  void Unicode(std::uint32_t codePoint) {
    if (Current().mode != Mode::Text) {
      return;
    }
    std::string text;
    AppendUtf8(text, codePoint);
    Text(text);
  }

  void Text(std::string_view text) {
    if (Current().mode != Mode::Text) {
      return;
    }
    // Keeps the order of the source: in "a\tab" the waiting "a" goes out before the tab.
    FlushBytes();
    AppendToRun(text);
  }

  // Converts the gathered bytes together because one character may take several: in code page
  // 65001, "\'c3\'a9" is a single letter.
  void FlushBytes() {
    if (m_bytes.empty()) {
      return;
    }
    const std::string text = CodePageToUtf8(m_bytes, m_codePage);
    m_bytes.clear();
    AppendToRun(text);
  }

  void AppendToRun(std::string_view text) {
    if (text.empty()) {
      return;
    }
    if (m_highSurrogate) {
      // A high surrogate whose low half never came.
      m_highSurrogate.reset();
      // The surrogate is already reset, so this call goes no deeper.
      AppendToRun("\xEF\xBF\xBD");
    }
    std::vector<RtfRun>& runs = m_paragraph.runs;
    const RtfStyle& style = Current().style;
    // Neighbouring text of equal style shares a run, even across groups: "{\b a}{\b b}" gives one
    // bold run "ab".
    if (runs.empty() || !(runs.back().style == style)) {
      runs.push_back(RtfRun{{}, style});
    }
    runs.back().text += text;
  }

  void EndParagraph(bool keepEmpty) {
    FlushBytes();
    if (keepEmpty || !m_paragraph.runs.empty()) {
      m_document.paragraphs.push_back(std::move(m_paragraph));
    }
    // Gives the moved-from paragraph a known empty state for the text that follows.
    m_paragraph = {};
  }

  // A view only: the caller's text has to stay alive until Read returns.
  std::string_view m_in;
  std::size_t m_pos = 0;
  std::vector<Group> m_groups;
  std::size_t m_overflowDepth = 0;
  // True from an opening brace until the first control or text character after it.
  bool m_groupStart = false;
  int m_codePage = kDefaultCodePage;
  int m_pendingSkip = 0;
  std::optional<std::uint32_t> m_highSurrogate;
  std::string m_bytes;
  // Position is the number that "\cf" uses, so entries without a colour keep their place.
  std::vector<std::optional<RtfColor>> m_colors;
  RtfColor m_colorEntry;
  bool m_colorEntrySet = false;
  bool m_colorTableDone = false;
  RtfParagraph m_paragraph;
  RtfDocument m_document;
};

}  // namespace

std::string RtfParagraph::Text() const {
  std::string text;
  for (const RtfRun& run : runs) {
    text += run.text;
  }
  return text;
}

// The last paragraph gets its line feed too, unlike in FlattenRtf, which puts them only between
// paragraphs.
std::string RtfDocument::Text() const {
  std::string text;
  for (const RtfParagraph& paragraph : paragraphs) {
    text += paragraph.Text() + "\n";
  }
  return text;
}

RtfDocument ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }

}  // namespace PromptHost
