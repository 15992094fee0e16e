// Shows every control of the library in its states, in one window, so that a person (or a script
// with a screenshot tool) can look at them. Only one control can hold the focus, so the window is
// posed twice: first with the focus on the filled button, then on the outlined one.
// Protocol on the standard streams: before each pose the program prints the pose's name on a line,
// then waits for any line on its standard input; it exits after the last pose or when its input ends.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/OrvBitmapButton.h"
#include "controls/OrvBoxWithImage.h"
#include "controls/OrvBusyIndicator.h"
#include "controls/OrvDialog.h"
#include "controls/OrvExitButton.h"
#include "controls/OrvGreyBlackEntries.h"
#include "controls/OrvListBox.h"
#include "controls/OrvPanel.h"
#include "controls/OrvRoundButton.h"
#include "controls/OrvRoundPanel.h"
#include "controls/OrvRoundTextBox.h"
#include "controls/OrvToolTipWin.h"

using namespace OrvSignerDlg::wxExtensions;

namespace {

const wxColour kPageColour(236, 239, 242);

void RunEventsFor(std::chrono::milliseconds duration) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) {
    loop->DispatchTimeout(5);
    while (loop->Pending()) loop->Dispatch();
    loop->ProcessIdle();
  }
}

bool Pose(const char* name) {
  RunEventsFor(std::chrono::milliseconds(500));
  std::cout << name << std::endl;
  std::string line;
  return static_cast<bool>(std::getline(std::cin, line));
}

wxStaticText* Caption(wxWindow* parent, const wxString& text) {
  auto* caption = new wxStaticText(parent, wxID_ANY, text);
  caption->SetForegroundColour(wxColour(97, 97, 97));
  return caption;
}

// A row of one button style: the normal, hover and click looks, and a button that takes the focus.
OrvRoundButton* AddButtonRow(wxWindow* page, wxSizer* sizer, OrvRoundButtonStyle style, const wxString& name) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(Caption(page, name), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  OrvRoundButton* focused = nullptr;
  for (const char* state : {"normal", "hover", "click", "focused"}) {
    OrvRoundButton* button = OrvRoundButton::CreateButton(page, wxID_ANY, state, style);
    const std::string which = state;
    if (which == "hover") button->SetCurrentViewInfo(button->GetHoverViewInfo());
    if (which == "click") button->SetCurrentViewInfo(button->GetClickViewInfo());
    if (which == "focused") focused = button;
    row->Add(button, 0, wxRIGHT, 8);
  }
  sizer->Add(row, 0, wxALL, 6);
  return focused;
}

struct Page {
  OrvDialog* frame;
  OrvRoundButton* filledFocus;
  OrvRoundButton* outlinedFocus;
};

Page BuildPage() {
  auto* frame = new OrvDialog(0);
  frame->SetTitle("Controls gallery");
  auto* outer = new wxBoxSizer(wxVERTICAL);
  auto* page = new OrvPanel(frame, wxID_ANY);
  page->SetBackgroundColour(kPageColour);
  outer->Add(page, 1, wxEXPAND | wxALL, 9);
  frame->SetSizer(outer);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(sizer);

  // Title-bar pieces of the dialogs.
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(Caption(page, "busy indicator"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  top->Add(new OrvBusyIndicator(page), 0, wxRIGHT, 20);
  top->Add(Caption(page, "exit button (normal, hover)"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  auto* exit = new OrvExitButton(page, wxID_ANY);
  exit->SetSize(11, 11);
  auto* exitHover = new OrvExitButton(page, wxID_ANY);
  exitHover->SetSize(11, 11);
  exitHover->SetHoverColour(wxColour(120, 120, 120));
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  exitHover->ProcessWindowEvent(enter);
  top->Add(exit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  top->Add(exitHover, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
  top->Add(Caption(page, "bitmap button"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  top->Add(new OrvBitmapButton(page, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_BUTTON)),
           0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(top, 0, wxALL, 6);

  OrvRoundButton* filledFocus = AddButtonRow(page, sizer, OrvRoundButtonStyle::Filled, "Filled");
  OrvRoundButton* outlinedFocus = AddButtonRow(page, sizer, OrvRoundButtonStyle::Outlined, "Outlined");
  auto* bitmapRow = new wxBoxSizer(wxHORIZONTAL);
  bitmapRow->Add(Caption(page, "round button with image"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  bitmapRow->Add(new OrvRoundButton(page, wxID_ANY, wxArtProvider::GetBitmap(wxART_QUESTION, wxART_OTHER, wxSize(24, 24)),
                                    OrvRoundButtonViewInfo(wxColour(39, 117, 189), *wxWHITE, 13, false, NoBorderColour())));
  sizer->Add(bitmapRow, 0, wxALL, 6);

  // Round panels, one nested flush in the other's corner, and a box with an image.
  auto* panels = new wxBoxSizer(wxHORIZONTAL);
  auto* outerPanel = new OrvRoundPanel(page, wxID_ANY, wxDefaultPosition, wxSize(140, 70));
  outerPanel->SetBackgroundColour(wxColour(39, 117, 189));
  auto* innerPanel = new OrvRoundPanel(outerPanel, wxID_ANY, wxPoint(0, 0), wxSize(60, 35));
  innerPanel->SetBackgroundColour(*wxWHITE);
  new wxWindow(outerPanel, wxID_ANY, wxPoint(139, 69), wxSize(1, 1));  // keeps the inner panel its size
  panels->Add(Caption(page, "round panels"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  panels->Add(outerPanel, 0, wxRIGHT, 20);
  auto* box = new OrvBoxWithImage(page, wxID_ANY, std::string("Box with an image"),
                                  wxArtProvider::GetBitmap(wxART_WARNING, wxART_MENU));
  box->SetBorderColour(wxColour(157, 157, 157));
  panels->Add(box, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(panels, 0, wxALL, 6);

  // A list box of three entries, the second selected.
  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  listRow->Add(Caption(page, "list box"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  auto* list = new OrvListBox(page);
  list->SetBackgroundColour(*wxWHITE);
  for (const char* text : {"Qualified certificate", "Commercial certificate", "Test certificate"})
    list->AppendString(text);
  list->Select(1);
  listRow->Add(list, 0, wxRIGHT, 20);

  // Text boxes, each with a tooltip: above the read-only one, below the editable one (the spacers
  // leave them room).
  auto* texts = new wxFlexGridSizer(2, wxSize(8, 8));
  texts->AddGrowableCol(1);
  texts->AddSpacer(30);
  texts->AddSpacer(30);
  auto* readOnly = new OrvRoundTextBox(page, "Read-only value", 13, wxTE_READONLY);
  auto* editable = new OrvRoundTextBox(page, "Editable", 13, 0);
  for (auto [caption, box] : {std::pair{"read-only", readOnly}, std::pair{"editable", editable}}) {
    box->SetBackgroundColour(*wxWHITE);
    box->GetInnerTextCtrl()->SetBackgroundColour(*wxWHITE);
    texts->Add(Caption(page, caption), 0, wxALIGN_CENTER_VERTICAL);
    texts->Add(box, 0, wxEXPAND);
  }
  texts->AddSpacer(30);
  listRow->Add(texts, 1);
  sizer->Add(listRow, 0, wxALL | wxEXPAND, 6);

  // An entry list.
  sizer->Add(Caption(page, "grey-and-black entries"), 0, wxLEFT | wxTOP, 6);
  auto* entries = new OrvGreyBlackEntries(page, sizer, wxALL, 6);
  entries->AddEntry({"Holder", wxString::FromUTF8("Jana Nováková")});
  entries->AddEntry({"Valid until", "31.12.2026"});
  entries->AddEntry({"Issuer", "Test CA"});

  frame->SetSizerAndFit(outer);
  frame->SetPosition(wxPoint(20, 20));
  frame->Show();
  RunEventsFor(std::chrono::milliseconds(200));

  auto* above = new OrvToolTipWin(readOnly, "A tooltip above its parent", OrvToolTipAlign::Above, false);
  auto* below = new OrvToolTipWin(editable, "A tooltip below its parent", OrvToolTipAlign::Below, false);
  for (OrvToolTipWin* tip : {above, below}) {
    tip->SetClientSize(tip->GetSizer()->GetMinSize());
    tip->MoveToParent();
    tip->Show();
  }
  return {frame, filledFocus, outlinedFocus};
}

void Stage() {
  Page page = BuildPage();
  page.filledFocus->SetFocus();
  if (!Pose("filled-focus")) return;
  page.outlinedFocus->SetFocus();
  Pose("outlined-focus");
  page.frame->Destroy();
  RunEventsFor(std::chrono::milliseconds(50));
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "The window toolkit cannot start (is there a display?)\n");
    return 1;
  }
  {
    wxEventLoop loop;
    wxEventLoopActivator activator(&loop);
    Stage();
  }
  wxEntryCleanup();
  return 0;
}
