/*
 * Builds the box in a hidden frame and reads back its label, colours, focus and sizer, once from a
 * text and once from a label that already exists.
 */
#include "controls/OrvBoxWithImage.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

using OrvSignerDlg::wxExtensions::OrvBoxWithImage;

TEST(OrvBoxWithImage, HoldsTheImageAndTheUtf8LabelAndTakesItsParentsColour) {
  wxFrame frame(nullptr, wxID_ANY, "box");
  frame.SetBackgroundColour(wxColour(243, 243, 243));
  const std::string text = "Platnost certifikátu končí";
  auto* box = new OrvBoxWithImage(&frame, wxID_ANY, text, wxBitmap(16, 16));

  EXPECT_EQ(box->GetTextLabel()->GetParent(), box);
  // The text is UTF-8, so the expected value is converted explicitly; a plain conversion would go
  // by the current locale.
  EXPECT_EQ(box->GetTextLabel()->GetLabel(), wxString::FromUTF8(text));
  EXPECT_EQ(box->GetBackgroundColour(), wxColour(243, 243, 243));
  EXPECT_EQ(box->GetBorderColour(), *wxBLACK);
  EXPECT_FALSE(box->AcceptsFocus());
  // The two lookups below go by position, image at 0 and label at 3, so they depend on the order
  // in which the sizer is filled.
  ASSERT_EQ(box->GetSizer()->GetItemCount(), 6u);
  EXPECT_TRUE(wxDynamicCast(box->GetSizer()->GetItem(std::size_t{0})->GetWindow(), wxStaticBitmap));
  EXPECT_EQ(box->GetSizer()->GetItem(std::size_t{3})->GetWindow(), box->GetTextLabel());

  box->SetText("Zrušit");
  EXPECT_EQ(box->GetTextLabel()->GetLabel(), wxString::FromUTF8("Zrušit"));
  box->SetBorderColour(*wxRED);
  EXPECT_EQ(box->GetBorderColour(), *wxRED);
}

TEST(OrvBoxWithImage, AdoptsAnExistingLabel) {
  wxFrame frame(nullptr, wxID_ANY, "box");
  auto* label = new wxStaticText(&frame, wxID_ANY, "ok");
  auto* box = new OrvBoxWithImage(&frame, wxID_ANY, label, wxBitmap(8, 8));
  EXPECT_EQ(box->GetTextLabel(), label);
  // The label began as a child of the frame; as a child of the box it is now destroyed with the
  // box.
  EXPECT_EQ(label->GetParent(), box);
}
