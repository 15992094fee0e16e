// What the owner-drawn controls and a labelled field tell a screen reader, read from the toolkit's
// accessible objects of their widgets.
#include "controls/AccessibleWidget.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/OrvBusyIndicator.h"
#include "controls/OrvExitButton.h"

namespace Accessible = OrvSignerDlg::wxExtensions::Accessible;
using Accessible::Role;

namespace {

// The frame is not shown; it serves as the parent of the widgets the tests create with new, and
// destroys them with itself, so the tests delete none.
class AccessibleWidgetTest : public testing::Test {
 protected:
  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "accessible");
};

}  // namespace

TEST_F(AccessibleWidgetTest, OwnerDrawnControlsHaveARoleAndAName) {
  auto* indicator = new OrvSignerDlg::wxExtensions::OrvBusyIndicator(m_frame.get());
  EXPECT_TRUE(Accessible::HasRole(*indicator, Role::ProgressBar));
  // The second role must be denied, or a HasRole that agrees to everything would pass.
  EXPECT_FALSE(Accessible::HasRole(*indicator, Role::PushButton));
  EXPECT_EQ(Accessible::GetName(*indicator), "In progress");

  auto* exit = new OrvSignerDlg::wxExtensions::OrvExitButton(m_frame.get(), wxID_CANCEL);
  EXPECT_TRUE(Accessible::HasRole(*exit, Role::PushButton));
  EXPECT_EQ(Accessible::GetName(*exit), "Close");
}

TEST_F(AccessibleWidgetTest, ALabelledFieldTakesItsLabelsTextAsName) {
  auto* label = new wxStaticText(m_frame.get(), wxID_ANY, "Heslo (znaky ASCII):");
  auto* field = new wxTextCtrl(m_frame.get(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
  // The name is empty before the label is tied to the field, so the text found afterwards can only
  // come from SetLabelledBy.
  EXPECT_EQ(Accessible::GetName(*field), "");
  Accessible::SetLabelledBy(*field, *label);
  EXPECT_EQ(Accessible::GetName(*field), "Heslo (znaky ASCII):");

  // The description is set on and read from the label itself; the field takes no part in this
  // check.
  Accessible::SetDescription(*label, "Warning");
  EXPECT_EQ(Accessible::GetDescription(*label), "Warning");
}
