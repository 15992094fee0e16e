// The row that ends the choice windows: Cancel and OK at its right end, OK the default button.
#pragma once

#include <wx/sizer.h>
#include <wx/string.h>

#include <functional>

namespace PromptHost {

// Creates the two buttons on `parent` (in this order, which is also their tab order) with their actions
// bound, and returns the row to place in the window's layout.
wxSizer* CancelOkRow(wxWindow* parent, const wxString& cancelLabel, std::function<void()> cancel,
                     std::function<void()> ok);

}  // namespace PromptHost
