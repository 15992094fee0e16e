// The document view read as a screen reader reads it: through the toolkit's accessible object of the
// view's widget, and the keyboard's selection copied to the clipboard.
#include <atk/atk.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "WxTestSupport.h"
#include "prompthost/DocumentView.h"
#include "prompthost/WxText.h"


namespace PromptHost {
namespace {

struct Owned {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, Owned>;

std::string Take(gchar* text) { return text != nullptr ? std::string(GText(text).get()) : std::string("<null>"); }

std::string MegabyteOfLines() {
  std::string text;
  for (int line = 0; text.size() < 1024 * 1024; ++line) {
    text += "Řádek " + std::to_string(line) + " smlouvy:\tčástka " + std::to_string(line * 7) + " Kč, " +
            std::string(static_cast<std::size_t>(line % 900), 'x') + " konec\n";
  }
  return text;
}

glong Characters(const std::string& text) { return g_utf8_strlen(text.data(), static_cast<gssize>(text.size())); }

class DocumentAccessibleTest : public testing::Test {
 protected:
  DocumentAccessibleTest() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, wxSizerFlags(1).Expand());
    m_frame->SetSizerAndFit(sizer);
    m_frame->Show();
    EXPECT_TRUE(OrvTest::WaitUntilPainted(*m_view));
  }

  // The object the toolkit hands a screen reader for the widget that takes the keyboard.
  AtkObject* Accessible() const { return gtk_widget_get_accessible(m_view->m_wxwindow); }
  AtkText* Text() const { return ATK_TEXT(Accessible()); }

  std::string LineAt(gint offset, gint& start, gint& end) const {
    return Take(atk_text_get_string_at_offset(Text(), offset, ATK_TEXT_GRANULARITY_LINE, &start, &end));
  }

  void Press(int key, bool control = false, bool shift = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetControlDown(control);
    event.SetShiftDown(shift);
    event.SetEventObject(m_view);
    m_view->ProcessWindowEvent(event);
  }

  std::string Clipboard() const {
    wxTextDataObject data;
    if (!wxTheClipboard->Open()) {
      return "<closed>";
    }
    const bool read = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return read ? ToUtf8(data.GetText()) : "<empty>";
  }

  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "document");
  DocumentView* m_view = new DocumentView(m_frame.get(), wxSize(420, 240));
};

TEST_F(DocumentAccessibleTest, TheViewIsANamedReadOnlyDocument) {
  m_view->SetLabel(wxString::FromUTF8("Podepisovaná zpráva"));
  ASSERT_TRUE(ATK_IS_TEXT(Accessible()));
  EXPECT_EQ(atk_object_get_role(Accessible()), ATK_ROLE_DOCUMENT_TEXT);
  EXPECT_STREQ(atk_object_get_name(Accessible()), "Podepisovaná zpráva");
  // The same object whether asked of the widget or of the view, and the scroll pane around it is named too.
  EXPECT_EQ(Accessible(), m_view->Accessible());
  AtkObject* pane = atk_object_get_parent(Accessible());
  ASSERT_NE(pane, nullptr);
  EXPECT_STREQ(atk_object_get_name(pane), "Podepisovaná zpráva");
  ASSERT_GE(atk_object_get_n_accessible_children(pane), 1);
  AtkObject* child = atk_object_ref_accessible_child(pane, 0);
  EXPECT_EQ(child, Accessible());
  g_object_unref(child);

  AtkStateSet* states = atk_object_ref_state_set(Accessible());
  for (const AtkStateType state : {ATK_STATE_FOCUSABLE, ATK_STATE_MULTI_LINE, ATK_STATE_READ_ONLY, ATK_STATE_SHOWING}) {
    EXPECT_TRUE(atk_state_set_contains_state(states, state)) << atk_state_type_get_name(state);
  }
  EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_EDITABLE));
  g_object_unref(states);
  // Other windows keep the toolkit's own objects.
  EXPECT_FALSE(ATK_IS_TEXT(gtk_widget_get_accessible(m_frame->m_wxwindow)));

  m_view->SetLabel("Formatted message");
  EXPECT_STREQ(atk_object_get_name(Accessible()), "Formatted message");
}

TEST_F(DocumentAccessibleTest, PlainAndFormattedTextsAreReadWhole) {
  const std::string plain = "Platební příkaz\n\nČástka:\t1 250 Kč\r\nPříjemce: Jan Novák\n";
  m_view->SetDocument(DocumentRows::FromPlainText(plain));
  const std::string read = "Platební příkaz\n\nČástka:\t1 250 Kč\nPříjemce: Jan Novák\n";
  EXPECT_EQ(atk_text_get_character_count(Text()), Characters(read));
  EXPECT_EQ(Take(atk_text_get_text(Text(), 0, -1)), read);
  EXPECT_EQ(Take(atk_text_get_text(Text(), 17, 23)), "Částka");
  EXPECT_EQ(atk_text_get_character_at_offset(Text(), 17), gunichar{0x010C});
  gint start = 0;
  gint end = 0;
  EXPECT_EQ(LineAt(20, start, end), "Částka:\t1 250 Kč\n");
  EXPECT_EQ(start, 17);
  EXPECT_EQ(Take(atk_text_get_string_at_offset(Text(), 19, ATK_TEXT_GRANULARITY_WORD, &start, &end)), "Částka:");
  // The older form of the question, which the accessibility bus still passes on.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  EXPECT_EQ(Take(atk_text_get_text_at_offset(Text(), 20, ATK_TEXT_BOUNDARY_LINE_END, &start, &end)),
            "\nČástka:\t1 250 Kč");
  G_GNUC_END_IGNORE_DEPRECATIONS

  // The formatted preview: its text without its markup, a paragraph to a line.
  RtfStyle bold;
  bold.bold = true;
  RtfDocument document;
  document.paragraphs.push_back({{{"Smlouva ", RtfStyle{}}, {"č. 42", bold}}});
  document.paragraphs.push_back({{{"Cena:\t", RtfStyle{}}, {"100 EUR", bold}}});
  m_view->SetDocument(DocumentRows::FromRtf(document));
  EXPECT_EQ(Take(atk_text_get_text(Text(), 0, -1)), "Smlouva č. 42\nCena:\t100 EUR");
  EXPECT_EQ(atk_text_get_character_count(Text()), 27);
  EXPECT_EQ(LineAt(16, start, end), "Cena:\t100 EUR");
}

TEST_F(DocumentAccessibleTest, AMegabyteDocumentIsReadWholeAndLineByLine) {
  const std::string text = MegabyteOfLines();
  m_view->SetDocument(DocumentRows::FromPlainText(text));
  ASSERT_EQ(atk_text_get_character_count(Text()), Characters(text));
  EXPECT_TRUE(Take(atk_text_get_text(Text(), 0, -1)) == text) << "the text read differs from the document";
  // Line by line from a place deep in the document, as a screen reader moves on; long lines come in rows.
  const std::size_t middleByte = text.find('\n', text.size() / 2) + 1;
  const auto middle = static_cast<gint>(Characters(text.substr(0, middleByte)));
  std::string lines;
  gint offset = middle;
  for (int i = 0; i < 40; ++i) {
    gint start = 0;
    gint end = 0;
    lines += LineAt(offset, start, end);
    ASSERT_EQ(start, offset);
    ASSERT_GT(end, start);
    offset = end;
  }
  EXPECT_EQ(lines, Take(atk_text_get_text(Text(), middle, offset)));
  EXPECT_EQ(text.substr(middleByte, lines.size()), lines);
}

TEST_F(DocumentAccessibleTest, KeysMoveTheCaretSelectAndCopy) {
  const long paints = OrvTest::EventsSeen(wxEVT_PAINT, m_view);
  m_view->SetDocument(DocumentRows::FromPlainText("první řádek\ndruhý řádek\ntřetí"));
  m_view->SetFocus();
  // Shown and focused before the count begins: nothing of either may count as a move of the keys.
  ASSERT_TRUE(OrvTest::WaitFor([&] {
    return OrvTest::EventsSeen(wxEVT_PAINT, m_view) > paints && m_view->HasFocus();
  }));
  int moves = 0;
  int selections = 0;
  g_signal_connect_swapped(Accessible(), "text-caret-moved", G_CALLBACK(+[](int* count) { ++*count; }), &moves);
  g_signal_connect_swapped(Accessible(), "text-selection-changed", G_CALLBACK(+[](int* count) { ++*count; }),
                           &selections);

  Press(WXK_DOWN);
  Press(WXK_RIGHT);
  EXPECT_EQ(atk_text_get_caret_offset(Text()), 13);
  Press(WXK_END, false, true);
  EXPECT_EQ(atk_text_get_n_selections(Text()), 1);
  gint start = 0;
  gint end = 0;
  EXPECT_EQ(Take(atk_text_get_selection(Text(), 0, &start, &end)), "ruhý řádek");
  Press('C', true);
  EXPECT_EQ(Clipboard(), "ruhý řádek");
  EXPECT_EQ(moves, 3);
  EXPECT_GE(selections, 1);

  // A move without Shift drops the selection.
  Press(WXK_HOME);
  EXPECT_EQ(atk_text_get_n_selections(Text()), 0);
  Press('A', true);
  Press(WXK_INSERT, true);
  EXPECT_EQ(Clipboard(), "první řádek\ndruhý řádek\ntřetí");
  Press(WXK_END, true);
  EXPECT_EQ(atk_text_get_caret_offset(Text()), 29);
  // A screen reader may place the caret and the selection itself.
  EXPECT_TRUE(atk_text_set_selection(Text(), 0, 6, 11));
  EXPECT_EQ(m_view->Selection(), (std::pair<std::size_t, std::size_t>{6, 11}));
  EXPECT_TRUE(atk_text_set_caret_offset(Text(), 2));
  EXPECT_EQ(m_view->Caret(), 2U);
  EXPECT_EQ(atk_text_get_n_selections(Text()), 0);
  // Tab and Return are the window's.
  wxKeyEvent tab(wxEVT_KEY_DOWN);
  tab.m_keyCode = WXK_TAB;
  EXPECT_FALSE(m_view->ProcessWindowEvent(tab));
}

}  // namespace
}  // namespace PromptHost
