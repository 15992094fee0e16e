// The floor for a wxWidgets dialog: an application that shows one stock question and exits.
#include <wx/msgdlg.h>
#include <wx/wx.h>

class BareDialogApp : public wxApp {
 public:
  bool OnInit() override {
    wxMessageDialog dialog(nullptr, "Podepsat dokument?", "OrvSign", wxYES_NO | wxICON_QUESTION);
    m_answer = dialog.ShowModal() == wxID_YES ? 0 : 1;
    return false;
  }
  int OnExit() override { return m_answer; }

 private:
  int m_answer = 1;
};

wxIMPLEMENT_APP(BareDialogApp);
