// The PKCS#12 window as a desktop with larger fonts shows it (CTest runs it under a window manager at
// GDK_DPI_SCALE 1 and 1.5): every field and button keeps the theme's room around its text.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "WxTestSupport.h"
#include "prompthost-core/AppDelegate.h"
#include "prompthost/SelectPKCS12Controller.h"

namespace {

// The theme's padding and border of `widget` in its current state, both sides added up.
wxSize ThemeRoom(GtkWidget* widget) {
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  const GtkStateFlags state = gtk_style_context_get_state(style);
  GtkBorder padding{};
  GtkBorder border{};
  gtk_style_context_get_padding(style, state, &padding);
  gtk_style_context_get_border(style, state, &border);
  return wxSize(padding.left + padding.right + border.left + border.right,
                padding.top + padding.bottom + border.top + border.bottom);
}

// What the control shows: a field's value (a line's height where it is empty), a button's label.
wxSize TextSize(wxWindow& control) {
  if (auto* field = wxDynamicCast(&control, wxTextCtrl)) {
    const wxString value = field->GetValue();
    return wxSize(field->GetTextExtent(value).x, field->GetTextExtent(value + "Ag").y);
  }
  return control.GetTextExtent(static_cast<wxButton&>(control).GetLabelText());
}

TEST(PKCS12WindowAtTheDesktopsFontScale, FieldsAndButtonsKeepTheThemesRoomAroundTheirText) {
  PromptHost::AppDelegate delegate;
  auto* window = new PromptHost::SelectPKCS12Controller(delegate, {2, "/home/jan/Documents/signing key.p12"});
  window->Show();
  ASSERT_TRUE(OrvTest::WaitFor([window] { return window->IsShownOnScreen(); }));
  OrvTest::RunEventsFor(std::chrono::milliseconds(200));

  std::vector<wxWindow*> controls;
  for (wxWindow* child : window->GetChildren()) {
    if (wxDynamicCast(child, wxTextCtrl) || wxDynamicCast(child, wxButton)) controls.push_back(child);
  }
  ASSERT_EQ(controls.size(), 5u);  // the path, Browse, the password, Cancel and OK
  for (wxWindow* control : controls) {
    auto* widget = static_cast<GtkWidget*>(control->GetHandle());
    const wxSize text = TextSize(*control);
    const wxSize room = ThemeRoom(widget);
    const wxSize size = control->GetSize();
    SCOPED_TRACE(testing::Message() << control->GetClassInfo()->GetClassName() << " '" << control->GetLabel()
                                    << "' " << size.x << "x" << size.y << ", text " << text.x << "x" << text.y
                                    << ", theme's room " << room.x << "x" << room.y);
    EXPECT_GE(size.x, text.x + room.x);
    EXPECT_GE(size.y, text.y + room.y);
    // Nor lower than the toolkit's own measure of the control for its font.
    int natural = 0;
    gtk_widget_get_preferred_height(widget, nullptr, &natural);
    EXPECT_GE(size.y, natural);
  }
  window->Destroy();
}

}  // namespace
