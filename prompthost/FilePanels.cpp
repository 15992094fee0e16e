#include "prompthost/FilePanels.h"

#include <wx/utils.h>

#include <filesystem>
#include <system_error>

#include "prompthost-core/AppStrings.h"
#include "prompthost-core/FileTypes.h"
#include "prompthost-core/TextFormat.h"
#include "prompthost/AlertDialog.h"
#include "prompthost/WindowSystem.h"
#include "prompthost/WxText.h"

namespace PromptHost {

// The toolkit reports a panel's OK as a button event before the panel ends; an event not passed on leaves
// the panel open.

void ConfirmOverwritingFinalPath(wxFileDialog& panel, const FileTypes& types, int language) {
  panel.Bind(
      wxEVT_BUTTON,
      [&panel, types, language](wxCommandEvent& event) {
        const std::filesystem::path path(FinalSavePath(panel, types));
        std::error_code error;
        // A link counts as existing even when it leads nowhere: saving would follow it.
        if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) {
          event.Skip();
          return;
        }
        AppStrings strings;
        strings.setLanguage(language);
        const std::string question =
            FormatText(strings.getString("replaceFile").value_or(""), {path.filename().string()});
        // "No" comes first, so that Return and Escape both keep the existing file.
        AlertDialog alert(AlertIcon::Warning, question, {},
                          {{FromUtf8(strings.getString("no").value_or("")), wxID_NO},
                           {FromUtf8(strings.getString("yes").value_or("")), wxID_YES}},
                          wxID_NO, &panel);
        if (ShowModalOrCancel(alert, wxID_NO) == wxID_YES) {
          event.Skip();
        } else {
          panel.Raise();
        }
      },
      wxID_OK);
}

void RefuseOtherTypes(wxFileDialog& panel, const std::vector<std::string>& types) {
  panel.Bind(
      wxEVT_BUTTON,
      [&panel, types](wxCommandEvent& event) {
        if (HasAllowedExtension(ToUtf8(panel.GetPath()), types)) {
          event.Skip();
        } else {
          wxBell();
        }
      },
      wxID_OK);
}

std::string FinalSavePath(const wxFileDialog& panel, const FileTypes& types) {
  std::string path = ToUtf8(panel.GetPath());
  return types ? WithAllowedExtension(std::move(path), *types) : path;
}

}  // namespace PromptHost
