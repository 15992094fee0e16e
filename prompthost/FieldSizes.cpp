/*
 * Sizes text fields by asking GTK itself for an entry's natural height and for the screen's font
 * resolution.
 */
#include "prompthost/FieldSizes.h"

#include <algorithm>
#include <cmath>

#include <gtk/gtk.h>
#include <wx/textctrl.h>

namespace PromptHost {

namespace {
constexpr double kIndependentDpi = 96.0;
}  // namespace

void KeepToolkitFieldHeight(wxTextCtrl& field) {
  int natural = 0;
  gtk_widget_get_preferred_height(field.GetHandle(), nullptr, &natural);
  const wxSize min = field.GetMinSize();
  field.SetMinSize(wxSize(min.x, std::max({min.y, field.GetBestSize().y, natural})));
}

int FontScaledWidth(const wxWindow& window, int width) {
  // The resolution is unset (negative) where nothing scales the fonts.
  const double dpi = gdk_screen_get_resolution(gtk_widget_get_screen(window.GetHandle()));
  // At 144 dpi the scale is 1.5, so a width of 200 becomes 300 where FromDIP leaves it unchanged.
  const double scale = dpi > 0 ? dpi / kIndependentDpi : 1.0;
  return static_cast<int>(std::lround(window.FromDIP(width) * scale));
}

}  // namespace PromptHost
