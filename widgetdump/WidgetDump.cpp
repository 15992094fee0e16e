#include "widgetdump/WidgetDump.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeinfo>

#include "widgetdump/DrawnText.h"

namespace WidgetDump {
namespace {

using nlohmann::json;

constexpr int kIntervalMilliseconds = 200;
// Enough of a text to tell the windows apart; a document's megabytes stay out.
constexpr std::size_t kLongestText = 200;

std::string Hex(const wxColour& colour) {
  if (!colour.IsOk()) return "";
  return wxString::Format("#%02x%02x%02x", colour.Red(), colour.Green(), colour.Blue()).ToStdString();
}

// The C++ type, which tells our own windows apart where the toolkit's class name is only "wxWindow".
std::string TypeOf(const wxWindow& window) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
  std::string type = status == 0 && name ? name : typeid(window).name();
  std::free(name);
  return type;
}

json Rect(const wxRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Windows the toolkit draws without a background of their own: behind their text is their parent's.
bool ShowsParentBackground(const wxWindow& window) {
  if (window.IsTopLevel() || window.UseBgCol()) return false;
  const wxColour own = window.GetBackgroundColour();
  return !own.IsOk() || own.Alpha() != wxALPHA_OPAQUE || wxDynamicCast(&window, wxStaticText) ||
         wxDynamicCast(&window, wxPanel) || wxDynamicCast(&window, wxCheckBox) ||
         wxDynamicCast(&window, wxRadioButton) || wxDynamicCast(&window, wxStaticBitmap) ||
         wxDynamicCast(&window, wxStaticBox);
}

// The colour the window's text is drawn on.
wxColour BackgroundBehind(const wxWindow& window) {
  const wxWindow* shown = &window;
  while (ShowsParentBackground(*shown) && shown->GetParent()) shown = shown->GetParent();
  return shown->GetBackgroundColour();
}

std::string TextOf(const wxWindow& window) {
  wxString text;
  if (const auto* field = wxDynamicCast(&window, wxTextCtrl)) {
    text = field->GetValue();
  } else if (const auto* control = wxDynamicCast(&window, wxControl)) {
    text = control->GetLabelText();
  } else {
    text = window.GetLabel();
  }
  std::string utf8 = text.utf8_string();
  if (utf8.size() > kLongestText) {
    // Cut before a continuation byte's character, never inside it.
    std::size_t end = kLongestText;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    utf8.resize(end);
  }
  return utf8;
}

json Describe(const wxWindow& window) {
  json record = {
      {"class", window.GetClassInfo()->GetClassName()},
      {"type", TypeOf(window)},
      {"name", window.GetName().utf8_string()},
      {"id", window.GetId()},
      {"text", TextOf(window)},
      {"toplevel", window.IsTopLevel()},
      {"shown", window.IsShownOnScreen()},
      {"enabled", window.IsEnabled()},
      {"rect", Rect(window.GetScreenRect())},
      {"client", Rect(wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize()))},
      {"best", {window.GetBestSize().x, window.GetBestSize().y}},
      {"fg", Hex(window.GetForegroundColour())},
      {"bg", Hex(BackgroundBehind(window))},
  };
  if (const auto* drawn = dynamic_cast<const DrawnText*>(&window)) {
    json pairs = json::array();
    for (const TextColours& colours : drawn->DrawnTextColours())
      pairs.push_back({{"fg", Hex(colours.foreground)}, {"bg", Hex(colours.background)}});
    record["drawn"] = pairs;
  }
  json children = json::array();
  for (const wxWindow* child : window.GetChildren()) children.push_back(Describe(*child));
  record["children"] = children;
  return record;
}

// The display server's id of a top-level window, for comparing with what the server itself reports.
unsigned long X11Id(GtkWidget* widget) {
  GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
  return gdkWindow && GDK_IS_X11_WINDOW(gdkWindow) ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

// A window the toolkit shows without a window object of ours (its file chooser): its place only, since
// its insides are the toolkit's own.
json DescribeToolkitWindow(GtkWindow* window, unsigned long xid) {
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gdkWindow, &x, &y);
  const json client = {x, y, gdk_window_get_width(gdkWindow), gdk_window_get_height(gdkWindow)};
  const char* title = gtk_window_get_title(window);
  return {{"class", G_OBJECT_TYPE_NAME(window)}, {"type", G_OBJECT_TYPE_NAME(window)}, {"name", ""}, {"id", 0},
          {"text", ""}, {"toplevel", true}, {"shown", true}, {"enabled", true}, {"rect", client},
          {"client", client}, {"fg", ""}, {"bg", ""}, {"children", json::array()}, {"title", title ? title : ""},
          {"scale", gdk_window_get_scale_factor(gdkWindow)}, {"xid", xid}};
}

class DumpTimer : public wxTimer {
 public:
  explicit DumpTimer(std::string path) : m_path(std::move(path)) {}

  void Notify() override {
    json windows = json::array();
    std::set<GtkWidget*> ours;
    for (const wxWindow* window : wxTopLevelWindows) {
      ours.insert(window->GetHandle());
      json record = Describe(*window);
      record["title"] = window->GetLabel().utf8_string();
      record["scale"] = window->GetContentScaleFactor();
      record["xid"] = X11Id(window->GetHandle());
      windows.push_back(record);
    }
    GList* toolkitWindows = gtk_window_list_toplevels();
    for (GList* item = toolkitWindows; item; item = item->next) {
      GtkWindow* window = GTK_WINDOW(item->data);
      if (!gtk_widget_get_mapped(GTK_WIDGET(window))) continue;
      if (!ours.count(GTK_WIDGET(window))) windows.push_back(DescribeToolkitWindow(window, X11Id(GTK_WIDGET(window))));
    }
    g_list_free(toolkitWindows);
    // Written aside and renamed over the file, so that a reader never sees half a record.
    const std::string partial = m_path + ".partial";
    {
      std::ofstream out(partial, std::ios::trunc);
      out << json{{"sequence", ++m_sequence}, {"windows", windows}}.dump() << '\n';
      if (!out) return;
    }
    std::rename(partial.c_str(), m_path.c_str());
  }

 private:
  std::string m_path;
  unsigned long m_sequence = 0;
};

}  // namespace

std::unique_ptr<wxTimer> StartFromEnvironment() {
  const char* path = std::getenv("ORV_WIDGET_DUMP");
  if (!path || !*path) return nullptr;
  auto timer = std::make_unique<DumpTimer>(path);
  timer->Start(kIntervalMilliseconds, wxTIMER_CONTINUOUS);
  return timer;
}

}  // namespace WidgetDump
