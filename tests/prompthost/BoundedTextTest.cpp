/*
 * Checks the two forms a BoundedText takes: a label wrapped to the width while the text fits its
 * lines, and a scrolling view of limited height once it does not. The fixture puts the text's
 * sizer into a real, shown frame, and the tests tell the current form by which class of child is
 * visible. Setting another text must switch the form in either direction.
 */
#include "prompthost/BoundedText.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/arrstr.h>

#include "WxTestSupport.h"


namespace PromptHost {
namespace {

class BoundedTextTest : public testing::Test {
 protected:
  BoundedTextTest() {
    m_frame->SetSizer(m_text.Sizer());
    m_frame->Show();
  }

  wxStaticText* Label() const { return FindShown<wxStaticText>(); }
  DocumentView* View() const { return FindShown<DocumentView>(); }

  template <typename Window>
  Window* FindShown() const {
    // Hidden children are passed over, so null means that the form is not showing, whether or not
    // its window exists.
    for (wxWindow* child : m_frame->GetChildren()) {
      if (auto* window = dynamic_cast<Window*>(child); window != nullptr && window->IsShown()) {
        return window;
      }
    }
    return nullptr;
  }

  static constexpr int kWidth = 300;
  static constexpr int kLines = 4;
  // Declared before m_text, which takes it as parent and so needs it built first and destroyed
  // last.
  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "bounded text");
  BoundedText m_text{m_frame.get(), kWidth, kLines};
};

TEST_F(BoundedTextTest, ShortTextIsALabelWrappedToTheWidth) {
  m_text.SetText("Platnost vašeho certifikátu vyprší 31. 12. 2030 (zbývá 21 dnů). Obnovte si jej včas.");
  wxStaticText* label = Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(View(), nullptr);
  const wxArrayString lines = wxSplit(label->GetLabel(), '\n', '\0');
  EXPECT_GE(lines.size(), 2U);
  EXPECT_LE(lines.size(), static_cast<std::size_t>(kLines));
  for (wxString line : lines) {
    // The space at a break stays at the line's end; it must not count towards the width.
    line.Trim();
    int width = 0;
    label->GetTextExtent(line, &width, nullptr);
    EXPECT_LE(width, kWidth + 2) << line;
  }
  wxString joined = label->GetLabel();
  // Removing only the breaks restores the text, spaces included.
  joined.Replace("\n", "");
  EXPECT_EQ(joined.utf8_string(),
            "Platnost vašeho certifikátu vyprší 31. 12. 2030 (zbývá 21 dnů). Obnovte si jej včas.");
}

TEST_F(BoundedTextTest, TextBeyondItsLinesScrollsInAViewOfThoseLines) {
  std::string manyLines;
  for (int line = 0; line < 20; ++line) {
    manyLines += "řádek " + std::to_string(line) + "\n";
  }
  std::string longText;
  while (longText.size() < 400 * 1024) {
    longText += "Čtečka ACS ACR39U, karta 0042 ";
  }
  // Many short lines, one paragraph of over 400 KiB, and a word with no space to break at.
  for (const std::string& text : {manyLines, longText, std::string(5000, 'x')}) {
    SCOPED_TRACE(text.size());
    m_text.SetText(text);
    m_frame->Layout();
    OrvTest::WaitFor([&] {
      const DocumentView* view = View();
      return Label() == nullptr && view != nullptr && view->IsShownOnScreen() &&
             view->GetSize().y <= (kLines + 1) * view->GetCharHeight();
    });
    EXPECT_EQ(Label(), nullptr);
    DocumentView* view = View();
    ASSERT_NE(view, nullptr);
    // Equal row counts show that no rows were dropped.
    EXPECT_EQ(view->Document().RowCount(), DocumentRows::FromPlainText(text).RowCount());
    EXPECT_LE(view->GetSize().y, (kLines + 1) * view->GetCharHeight());
  }
  // And back to a label for a short text.
  m_text.SetText("Jan Novák");
  EXPECT_NE(Label(), nullptr);
  EXPECT_EQ(View(), nullptr);
}

}  // namespace
}  // namespace PromptHost
