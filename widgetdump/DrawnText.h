// A window that draws text itself names the colours it draws with, so that a check of the windows can
// read them as it reads a label's.
#pragma once

#include <vector>

#include <wx/colour.h>

namespace WidgetDump {

struct TextColours {
  wxColour foreground;
  wxColour background;
};

class DrawnText {
 public:
  // Every pair of text and background colour the window draws now.
  virtual std::vector<TextColours> DrawnTextColours() const = 0;

 protected:
  ~DrawnText() = default;
};

}  // namespace WidgetDump
