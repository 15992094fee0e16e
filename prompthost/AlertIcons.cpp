#include "prompthost/AlertIcons.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <span>

#include "controls/AccessibleWidget.h"
#include "controls/ScaledBitmapBundle.h"

namespace PromptHost {
namespace EmbeddedImages {
// Compiled from images/ by the build.
std::span<const unsigned char> InformationPng();
std::span<const unsigned char> WarningPng();
std::span<const unsigned char> ErrorPng();
std::span<const unsigned char> QuestionPng();
std::span<const unsigned char> InformationPng2x();
std::span<const unsigned char> WarningPng2x();
std::span<const unsigned char> ErrorPng2x();
std::span<const unsigned char> QuestionPng2x();
}  // namespace EmbeddedImages

namespace {

// The icon's 48-pixel form, or its 96-pixel form for a doubled display.
std::span<const unsigned char> PngOf(AlertIcon icon, bool doubled) {
  namespace Images = EmbeddedImages;
  switch (icon) {
    case AlertIcon::Information:
      return doubled ? Images::InformationPng2x() : Images::InformationPng();
    case AlertIcon::Warning:
      return doubled ? Images::WarningPng2x() : Images::WarningPng();
    case AlertIcon::Error:
      return doubled ? Images::ErrorPng2x() : Images::ErrorPng();
    case AlertIcon::Question:
      break;
  }
  return doubled ? Images::QuestionPng2x() : Images::QuestionPng();
}

wxImage Decode(std::span<const unsigned char> png) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
    wxImage::AddHandler(new wxPNGHandler);
  }
  wxMemoryInputStream stream(png.data(), png.size());
  wxImage image;
  // The images are the program's own; should one not decode, the alert goes without it.
  const wxLogNull quiet;
  return image.LoadFile(stream, wxBITMAP_TYPE_PNG) ? image : wxImage();
}

constexpr int kIconSize = 48;

// The icon at exactly `pixels`: its own 2x form on a doubled display, the nearest form resized at any other
// scale.
wxBitmap IconForm(AlertIcon icon, const wxSize& pixels) {
  wxImage image = Decode(PngOf(icon, pixels.x > kIconSize));
  if (!image.IsOk()) return wxBitmap();
  if (image.GetSize() != pixels) image.Rescale(pixels.x, pixels.y, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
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
  auto* image = new wxStaticBitmap(parent, wxID_ANY, AlertIconBundle(icon));
  OrvSignerDlg::wxExtensions::Accessible::SetDescription(*image, DescriptionOf(icon));
  return image;
}

wxBitmapBundle AlertIconBundle(AlertIcon icon) {
  return OrvSignerDlg::wxExtensions::ScaledBitmapBundle(
      wxSize(kIconSize, kIconSize), [icon](const wxSize& pixels) { return IconForm(icon, pixels); });
}

}  // namespace PromptHost
