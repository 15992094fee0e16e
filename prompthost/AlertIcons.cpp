#include "prompthost/AlertIcons.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <span>

#include "controls/AccessibleWidget.h"

namespace PromptHost {
namespace EmbeddedImages {
// Compiled from images/ by the build.
std::span<const unsigned char> InformationPng();
std::span<const unsigned char> WarningPng();
std::span<const unsigned char> ErrorPng();
std::span<const unsigned char> QuestionPng();
}  // namespace EmbeddedImages

namespace {

std::span<const unsigned char> PngOf(AlertIcon icon) {
  switch (icon) {
    case AlertIcon::Information:
      return EmbeddedImages::InformationPng();
    case AlertIcon::Warning:
      return EmbeddedImages::WarningPng();
    case AlertIcon::Error:
      return EmbeddedImages::ErrorPng();
    case AlertIcon::Question:
      break;
  }
  return EmbeddedImages::QuestionPng();
}

const char* DescriptionOf(AlertIcon icon) {
  switch (icon) {
    case AlertIcon::Information:
      return "Information";
    case AlertIcon::Warning:
      return "Warning";
    case AlertIcon::Error:
      return "Error";
    case AlertIcon::Question:
      break;
  }
  return "Question";
}

}  // namespace

wxStaticBitmap* CreateAlertIcon(wxWindow* parent, AlertIcon icon) {
  auto* image = new wxStaticBitmap(parent, wxID_ANY, AlertIconBitmap(icon));
  OrvSignerDlg::wxExtensions::Accessible::SetDescription(*image, DescriptionOf(icon));
  return image;
}

wxBitmap AlertIconBitmap(AlertIcon icon) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
    wxImage::AddHandler(new wxPNGHandler);
  }
  const std::span<const unsigned char> png = PngOf(icon);
  wxMemoryInputStream stream(png.data(), png.size());
  wxImage image;
  // The images are the program's own; should one not decode, the alert goes without it.
  const wxLogNull quiet;
  return image.LoadFile(stream, wxBITMAP_TYPE_PNG) ? wxBitmap(image) : wxBitmap();
}

}  // namespace PromptHost
