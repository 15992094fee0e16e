// The choice windows' lists read as a screen reader reads them: through the toolkit's accessible objects of
// the list, in this process. The keys are real (xdotool), so these tests hold the display alone.

#include <atk/atk.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SystemCertificate.h"
#include "WxTestSupport.h"
#include "dialogs-common/Certificate.h"
#include "prompthost-core/AppDelegate.h"
#include "prompthost-core/AppStrings.h"
#include "prompthost/CertificateSelectController.h"
#include "prompthost/ControllerEnd.h"
#include "prompthost/ListSelectController.h"

namespace {

using PromptHost::TextTable;

std::string English(std::string_view key) {
  PromptHost::AppStrings strings;
  strings.setLanguage(2);
  return strings.getString(key).value_or("<" + std::string(key) + ">");
}

// A certificate of the system's store, as DER.
OrvDialogs::Certificate SystemCertificate(const char* file, const char* notAfter) {
  return OrvDialogs::Certificate(testkit::SystemCertificateDer(file), "caller's name", notAfter, "", false, false);
}
// What a screen reader finds in a list: its name, its rows with their cells' texts, the selected rows.
class AccessibleTable {
 public:
  explicit AccessibleTable(TextTable& table) : m_object(gtk_widget_get_accessible(table.GtkGetTreeView())) {}

  AtkRole Role() const { return atk_object_get_role(m_object); }
  // A node a screen reader could stop at on the way to the list (the scroll pane around it).
  bool ParentFocusable() const {
    AtkStateSet* states = atk_object_ref_state_set(atk_object_get_parent(m_object));
    const bool focusable = atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE);
    g_object_unref(states);
    return focusable;
  }
  std::string Name() const { return Text(atk_object_get_name(m_object)); }
  int Rows() const { return atk_table_get_n_rows(ATK_TABLE(m_object)); }
  int Columns() const { return atk_table_get_n_columns(ATK_TABLE(m_object)); }
  std::string ColumnTitle(int column) const {
    return Text(atk_table_get_column_description(ATK_TABLE(m_object), column));
  }

  std::string Cell(int row, int column) const {
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(m_object), row, column);
    const std::string name = cell != nullptr ? Text(atk_object_get_name(cell)) : "<no cell>";
    if (cell != nullptr) {
      g_object_unref(cell);
    }
    return name;
  }

  bool CellHas(int row, int column, AtkStateType state) const {
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(m_object), row, column);
    if (cell == nullptr) {
      return false;
    }
    AtkStateSet* states = atk_object_ref_state_set(cell);
    const bool has = atk_state_set_contains_state(states, state);
    g_object_unref(states);
    g_object_unref(cell);
    return has;
  }

  // The rows the table reports as selected, checked against the selection interface and the cells' states.
  std::vector<int> SelectedRows() const {
    gint* rows = nullptr;
    const gint count = atk_table_get_selected_rows(ATK_TABLE(m_object), &rows);
    std::vector<int> selected(rows, rows + std::max(count, 0));
    g_free(rows);
    for (const int row : selected) {
      EXPECT_TRUE(atk_table_is_row_selected(ATK_TABLE(m_object), row));
      EXPECT_TRUE(CellHas(row, 0, ATK_STATE_SELECTED)) << "row " << row;
    }
    if (!selected.empty()) {
      AtkObject* first = atk_selection_ref_selection(ATK_SELECTION(m_object), 0);
      EXPECT_NE(first, nullptr);
      if (first != nullptr) {
        EXPECT_EQ(Text(atk_object_get_name(first)), Cell(selected.front(), 0));
        g_object_unref(first);
      }
    }
    return selected;
  }

 private:
  static std::string Text(const char* text) { return text != nullptr ? text : ""; }

  AtkObject* m_object;
};

// A choice window shown as the host shows it: the keyboard in its list.
class ChoiceWindow : public testing::Test {
 protected:
  void Show(wxTopLevelWindow& window, TextTable& table) {
    m_window = &window;
    window.Show();
    table.SetFocus();
    ASSERT_TRUE(OrvTest::WaitFor([&] {
      return window.IsActive() && gtk_widget_has_focus(table.GtkGetTreeView()) != FALSE;
    })) << "the list never got the keyboard";
  }

  static void Press(const char* keys) {
    ASSERT_EQ(std::system((std::string("xdotool key ") + keys).c_str()), 0);
  }

  // Waits for the window to end; its answer's fields before " -log " (standard output carries the test's
  // own reports too: the answer is the text from the window's name on).
  std::string Ended(const std::string& window) {
    // Ended, and then destroyed when the toolkit is next idle.
    EXPECT_TRUE(OrvTest::WaitFor([&] { return !m_window; }));
    const std::string output = TakeStdout();
    const std::size_t start = output.rfind(window + " -");
    if (start == std::string::npos) {
      return "<no answer>";
    }
    const std::string answer = output.substr(start);
    return answer.substr(0, answer.find(" -log "));
  }

  // What was written to standard output since SetUp; shown again on standard error, as it holds the
  // reports of failures too.
  std::string TakeStdout() {
    m_capturing = false;
    std::string output = testing::internal::GetCapturedStdout();
    std::fputs(output.c_str(), stderr);
    return output;
  }

  void SetUp() override {
    testing::internal::CaptureStdout();
    m_capturing = true;
  }
  void TearDown() override {
    if (m_window && !PromptHost::IsEnded(*m_window)) {
      m_window->Destroy();
    }
    if (m_capturing) {
      TakeStdout();
    }
    OrvTest::WaitFor([&] { return !m_window; });
  }

  bool m_capturing = false;

  PromptHost::AppDelegate m_delegate;
  wxWeakRef<wxTopLevelWindow> m_window;
};

TEST_F(ChoiceWindow, ItemListReadsAsRowsAndFollowsTheKeyboard) {
  const std::vector<std::string> items{"Účet 1 – hlavní", "Účet 2 – poplatky", "Účet 3"};
  auto* controller = new PromptHost::ListSelectController(m_delegate, {2, 1, items});
  auto* table = static_cast<TextTable*>(controller->initialFocus());
  Show(*controller, *table);

  const AccessibleTable list(*table);
  EXPECT_EQ(list.Role(), ATK_ROLE_TABLE);
  EXPECT_EQ(list.Name(), English("selectItem"));
  EXPECT_FALSE(list.ParentFocusable());
  ASSERT_EQ(list.Rows(), 3);
  EXPECT_EQ(list.Columns(), 1);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(list.Cell(row, 0), items[static_cast<std::size_t>(row)]);
  }
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});

  Press("Down");
  EXPECT_TRUE(OrvTest::WaitFor([&] { return list.SelectedRows() == std::vector<int>{2}; }));
  Press("Down");  // the last row stays
  OrvTest::SyncWithServer();
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{2});
  Press("Up Return");
  EXPECT_EQ(Ended("SelectItem"), "SelectItem -selectedItem 1");
  EXPECT_EQ(m_delegate.lastError(), 0);
}

// Typing a row's beginning finds it; typing what no row begins with leaves the chosen row selected. Return
// in the search answers with the row selected.
TEST_F(ChoiceWindow, TypingFindsARowAndAMissKeepsTheChoice) {
  struct Case {
    const char* typed;
    int selected;
  };
  for (const Case& c : {Case{"gam", 2}, Case{"xyz", 1}}) {
    SCOPED_TRACE(c.typed);
    if (!m_capturing) {
      SetUp();
    }
    auto* controller = new PromptHost::ListSelectController(m_delegate, {2, 1, {"Alfa", "Beta", "Gama"}});
    auto* table = static_cast<TextTable*>(controller->initialFocus());
    Show(*controller, *table);
    const AccessibleTable list(*table);
    ASSERT_EQ(std::system((std::string("xdotool type --delay 50 ") + c.typed).c_str()), 0);
    OrvTest::SyncWithServer();  // the typed keys, a miss's among them, are handled
    EXPECT_TRUE(OrvTest::WaitFor([&] { return list.SelectedRows() == std::vector<int>{c.selected}; }));
    Press("Return");
    EXPECT_EQ(Ended("SelectItem"), "SelectItem -selectedItem " + std::to_string(c.selected));
  }
}

TEST_F(ChoiceWindow, HundredThousandItemsReadFromTheMiddle) {
  std::vector<std::string> items;
  for (int i = 0; i < 100000; ++i) {
    items.push_back("Účet " + std::to_string(i));
  }
  auto* controller = new PromptHost::ListSelectController(m_delegate, {2, 70000, items});
  auto* table = static_cast<TextTable*>(controller->initialFocus());
  Show(*controller, *table);

  const AccessibleTable list(*table);
  ASSERT_EQ(list.Rows(), 100000);
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{70000});
  EXPECT_EQ(list.Cell(70000, 0), "Účet 70000");
  EXPECT_EQ(list.Cell(99999, 0), "Účet 99999");
  EXPECT_TRUE(OrvTest::WaitFor([&] { return list.CellHas(70000, 0, ATK_STATE_SHOWING); }))
      << "the selected row is scrolled into view";
  Press("Down");
  EXPECT_TRUE(OrvTest::WaitFor([&] { return list.SelectedRows() == std::vector<int>{70001}; }));
  Press("Escape");
  EXPECT_EQ(Ended("SelectItem"), "SelectItem -selectedItem 70001");
  EXPECT_EQ(m_delegate.lastError(), 8);
}

TEST_F(ChoiceWindow, CertificateTableReadsAsHolderAndValidityRows) {
  std::vector<OrvDialogs::Certificate> certs{SystemCertificate("ISRG_Root_X1.pem", "4.6.2035"),
                                             SystemCertificate("DigiCert_Global_Root_CA.pem", "10.11.2031")};
  PromptHost::CertificateSelectArguments arguments{2, 0, std::move(certs)};
  auto* controller = new PromptHost::CertificateSelectController(m_delegate, std::move(arguments));
  auto* table = static_cast<TextTable*>(controller->initialFocus());
  Show(*controller, *table);

  const AccessibleTable certificates(*table);
  EXPECT_EQ(certificates.Role(), ATK_ROLE_TABLE);
  EXPECT_EQ(certificates.Name(), English("selectCert"));
  ASSERT_EQ(certificates.Rows(), 2);
  ASSERT_EQ(certificates.Columns(), 2);
  EXPECT_EQ(certificates.ColumnTitle(0), English("cnTitle"));
  EXPECT_EQ(certificates.ColumnTitle(1), English("notAfterTitle"));
  // The holder as the certificate names itself, the validity as the caller wrote it.
  const std::vector<std::vector<std::string>> rows{{"ISRG Root X1", "4.6.2035"},
                                                   {"DigiCert Global Root CA", "10.11.2031"}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      EXPECT_EQ(certificates.Cell(row, column), rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    }
  }
  EXPECT_EQ(certificates.SelectedRows(), std::vector<int>{0});

  Press("Down");
  EXPECT_TRUE(OrvTest::WaitFor([&] { return certificates.SelectedRows() == std::vector<int>{1}; }));
  EXPECT_TRUE(certificates.CellHas(1, 1, ATK_STATE_SELECTED));
  // Return answers once the accepting delay has passed.
  wxWindow* ok = controller->FindWindow(wxID_OK);
  ASSERT_TRUE(OrvTest::WaitFor([&] { return ok->IsEnabled(); }));
  Press("Return");
  EXPECT_EQ(Ended("CertificateSelect"), "CertificateSelect -selectedCert 1");
  EXPECT_EQ(m_delegate.lastError(), 0);
}

// The same table as a sheet over the confirmation window: shown again, it selects the row it is given anew.
TEST_F(ChoiceWindow, CertificateSheetReadsTheRowItIsGivenEachTime) {
  TakeStdout();  // the sheet writes no answer
  wxFrame parent(nullptr, wxID_ANY, "confirmation", wxPoint(50, 50), wxSize(600, 400));
  parent.Show();
  PromptHost::AppStrings strings;
  strings.setLanguage(2);
  auto* sheet = new PromptHost::CertificateSelectSheet(parent, strings, m_delegate);
  const std::vector<OrvDialogs::Certificate> certs{SystemCertificate("ISRG_Root_X1.pem", "4.6.2035"),
                                                   SystemCertificate("DigiCert_Global_Root_CA.pem", "10.11.2031")};
  struct Showing {
    const char* keys;
    int returnCode;
    std::uint32_t chosen;
    std::int32_t lastError;
  };
  for (const Showing& showing : {Showing{"Up Return", 1, 0, 0}, Showing{"Escape", 0, 1, 8}}) {
    SCOPED_TRACE(showing.keys);
    // The sheet runs modal: the checks and keys run inside its loop, and end it should they fail.
    parent.CallAfter([&] {
      TextTable* table = nullptr;
      for (wxWindow* child : sheet->GetChildren()) {
        table = table != nullptr ? table : dynamic_cast<TextTable*>(child);
      }
      const bool focused = table != nullptr && OrvTest::WaitFor([&] {
        return sheet->IsActive() && gtk_widget_has_focus(table->GtkGetTreeView()) != FALSE;
      });
      EXPECT_TRUE(focused) << "the sheet's list never got the keyboard";
      if (!focused) {
        sheet->EndModal(wxID_CANCEL);
        return;
      }
      const AccessibleTable certificates(*table);
      EXPECT_EQ(certificates.Rows(), 2);
      EXPECT_EQ(certificates.Cell(1, 0), "DigiCert Global Root CA");
      EXPECT_EQ(certificates.SelectedRows(), std::vector<int>{1});
      wxWindow* ok = sheet->FindWindow(wxID_OK);
      EXPECT_TRUE(OrvTest::WaitFor([&] { return ok->IsEnabled(); }));
      Press(showing.keys);
    });
    std::optional<int> returnCode;
    sheet->showSheet(certs, 1, [&](int code) { returnCode = code; });
    EXPECT_TRUE(OrvTest::WaitFor([&] { return returnCode.has_value(); }));
    EXPECT_EQ(returnCode, showing.returnCode);
    EXPECT_EQ(sheet->selectedCertIndex(), showing.chosen);
    EXPECT_EQ(m_delegate.lastError(), showing.lastError);
  }
}

}  // namespace
