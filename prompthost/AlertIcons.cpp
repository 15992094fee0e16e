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

// The toolkit asks for the pixels the display's scale needs. A bundle of fixed forms would hand a display
// scaled by 3 the 2× form as it is, shown smaller than at scale 1.
class AlertIconForms : public wxBitmapBundleImpl {
 public:
  explicit AlertIconForms(AlertIcon icon) : m_icon(icon) {}

  wxSize GetDefaultSize() const override { return wxSize(kIconSize, kIconSize); }

  wxSize GetPreferredBitmapSizeAtScale(double scale) const override {
    const int side = static_cast<int>(kIconSize * scale + 0.5);
    return wxSize(side, side);
  }

  wxBitmap GetBitmap(const wxSize& size) override {
    if (!m_last.IsOk() || m_last.GetSize() != size) {
      wxImage image = Decode(PngOf(m_icon, size.x > kIconSize));
      if (!image.IsOk()) return wxBitmap();
      if (image.GetSize() != size) image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
      m_last = wxBitmap(image);
      m_last.SetScaleFactor(static_cast<double>(size.y) / kIconSize);
    }
    return m_last;
  }

 private:
  AlertIcon m_icon;
  wxBitmap m_last;
};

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

wxBitmapBundle AlertIconBundle(AlertIcon icon) { return wxBitmapBundle::FromImpl(new AlertIconForms(icon)); }

}  // namespace PromptHost
