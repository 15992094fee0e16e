#include "prompthost/RecentFiles.h"

#include <gtk/gtk.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace PromptHost {
namespace {

constexpr const char* kListName = "recently-used.xbel";

// The folder and the list in it are removed at exit, after the toolkit has written the list a last time
// (it does as its outermost event loop ends).
class PrivateRecentList {
 public:
  PrivateRecentList() {
    // The runtime folder lives in memory; without one (no session), the temporary folder.
    const char* parent = g_get_user_runtime_dir();
    if (!g_file_test(parent, G_FILE_TEST_IS_DIR)) {
      parent = g_get_tmp_dir();
    }
    std::string folder = std::string(parent) + "/orv-recent-XXXXXX";
    if (::mkdtemp(folder.data()) != nullptr) {
      m_folder = folder;
    }
  }
  ~PrivateRecentList() {
    if (!m_folder.empty()) {
      std::remove((m_folder + "/" + kListName).c_str());
      ::rmdir(m_folder.c_str());
    }
  }
  PrivateRecentList(const PrivateRecentList&) = delete;
  PrivateRecentList& operator=(const PrivateRecentList&) = delete;

  const std::string& folder() const { return m_folder; }

 private:
  std::string m_folder;
};

}  // namespace

void KeepPathsOutOfRecentFiles() {
  static const PrivateRecentList list;
  static bool redirected = false;
  if (redirected || list.folder().empty()) {
    return;
  }
  redirected = true;
  // The toolkit offers no switch that only stops additions: gtk-recent-files-enabled empties the user's
  // list on disk instead. Its list manager is made once, with the file named by the default of its
  // construct-only "filename" property; that default now names the private list. The class stays
  // referenced for the rest of the run.
  auto* managerClass = static_cast<GObjectClass*>(g_type_class_ref(GTK_TYPE_RECENT_MANAGER));
  GParamSpec* filename = g_object_class_find_property(managerClass, "filename");
  if (filename != nullptr && G_IS_PARAM_SPEC_STRING(filename)) {
    GParamSpecString* text = G_PARAM_SPEC_STRING(filename);
    g_free(text->default_value);
    text->default_value = g_strdup((list.folder() + "/" + kListName).c_str());
  }
}

}  // namespace PromptHost
