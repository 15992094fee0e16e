// The confirmation window's document view in this process: a preview of a megabyte goes in whole with its
// styles on the right characters, and switching to the plain text drops them.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "WxTestSupport.h"
#include "prompthost/RtfView.h"
#include "prompthost/WxText.h"

namespace {

using namespace PromptHost;

std::string MegabyteRtf() {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1250{\\colortbl;\\red200\\green0\\blue0;}";
  for (int line = 0; rtf.size() < 1024 * 1024; ++line) {
    rtf += "{\\b Polo\\u382?ka " + std::to_string(line) + "}: p\\u345?evod {\\i\\cf1 100 K\\u269?}\\line dal\\'9a\\'ed\\par\n";
  }
  return rtf + "}";
}

class DocumentView : public testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "document view");
    m_view = new wxTextCtrl(m_frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(600, 200),
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    m_frame->Show();
    // Laid out on screen, as in the window: styling a text that is shown costs far more.
    m_view->ChangeValue("Řádek dokumentu.\n");
    OrvTest::RunEventsFor(std::chrono::milliseconds(200));
  }
  void TearDown() override { m_frame->Destroy(); }

  wxTextAttr StyleAt(std::size_t position) {
    wxTextAttr attributes;
    EXPECT_TRUE(m_view->GetStyle(static_cast<long>(position), attributes)) << position;
    return attributes;
  }

  wxFrame* m_frame = nullptr;
  wxTextCtrl* m_view = nullptr;
};

TEST_F(DocumentView, MegabytePreviewThenPlainText) {
  const StyledText preview = FlattenRtf(ReadRtf(MegabyteRtf()));
  ASSERT_GT(preview.ranges.size(), 10000U);
  ShowStyledText(*m_view, preview);
  OrvTest::RunEventsFor(std::chrono::milliseconds(100));

  const wxString shown = m_view->GetValue();
  EXPECT_EQ(shown.length(), preview.ranges.back().end);
  EXPECT_TRUE(shown == FromUtf8(preview.text));
  EXPECT_TRUE(shown.StartsWith(L"Položka 0: převod 100 Kč\ndalší\nPoložka 1"));

  // The first and the last ranges of each kind, at their first and last characters.
  const std::size_t last = preview.ranges.size() - 1;
  for (const std::size_t index : {std::size_t{0}, std::size_t{1}, std::size_t{2}, last - 2, last - 1, last}) {
    const StyledRange& range = preview.ranges[index];
    for (const std::size_t position : {range.start, range.end - 1}) {
      SCOPED_TRACE(testing::Message() << "range " << index << ", character " << position);
      const wxTextAttr attributes = StyleAt(position);
      EXPECT_EQ(attributes.GetFontWeight() == wxFONTWEIGHT_BOLD, range.style.bold);
      EXPECT_EQ(attributes.GetFontStyle() == wxFONTSTYLE_ITALIC, range.style.italic);
      if (range.style.color) {
        EXPECT_EQ(attributes.GetTextColour(), wxColour(200, 0, 0));
      }
    }
  }
  EXPECT_EQ(m_view->GetInsertionPoint(), 0) << "the view opens at the document's start";

  const std::string plain = "Položka 0: převod 100 Kč\n\tdalší";
  ShowPlainText(*m_view, plain);
  EXPECT_TRUE(m_view->GetValue() == FromUtf8(plain));
  EXPECT_NE(StyleAt(0).GetFontWeight(), wxFONTWEIGHT_BOLD) << "no style stays from the preview";
}

}  // namespace
