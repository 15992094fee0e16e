/*
 * Makes a picture anew at the pixel size asked for instead of stretching one bitmap. The bundle
 * holds a logical size and a form; a request runs the form unless the last result already has that
 * size. Artwork takes the same path through a form that paints its vector paths into a transparent
 * image.
 */
#include "controls/ScaledBitmapBundle.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <wx/image.h>

namespace OrvSignerDlg::wxExtensions {

namespace {

class ScaledForms : public wxBitmapBundleImpl {
 public:
  ScaledForms(const wxSize& logicalSize, BitmapForm form) : m_logicalSize(logicalSize), m_form(std::move(form)) {}

  wxSize GetDefaultSize() const override { return m_logicalSize; }

  wxSize GetPreferredBitmapSizeAtScale(double scale) const override { return m_logicalSize * scale; }

  wxBitmap GetBitmap(const wxSize& size) override {
    // A window repaints often at one size: keep the last bitmap rather than make it again.
    if (!m_last.IsOk() || m_last.GetSize() != size) {
      m_last = m_form(size);
      if (m_last.IsOk()) {
        // Pixels per logical unit, taken from the heights: a picture 16 units high made 32 pixels
        // high carries 32 / 16 = 2.
        m_last.SetScaleFactor(static_cast<double>(size.y) / m_logicalSize.y);
      }
    }
    return m_last;
  }

 private:
  wxSize m_logicalSize;
  BitmapForm m_form;
  wxBitmap m_last;
};

}  // namespace

wxBitmapBundle ScaledBitmapBundle(const wxSize& logicalSize, BitmapForm form) {
  return wxBitmapBundle::FromImpl(new ScaledForms(logicalSize, std::move(form)));
}

wxBitmap DrawArtwork(const Artwork& artwork, const wxSize& pixels) {
  wxImage image(pixels, true);
  image.InitAlpha();
  // InitAlpha leaves the image opaque, so without this fill the places the artwork does not paint
  // would come out black.
  std::fill_n(image.GetAlpha(), static_cast<std::size_t>(pixels.x) * pixels.y, wxIMAGE_ALPHA_TRANSPARENT);
  {
    // The context writes its pixels back into the image when it ends.
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // Each axis has its own factor, so artwork of other proportions is stretched to fill, not
    // letterboxed.
    gc->Scale(static_cast<double>(pixels.x) / artwork.size.x, static_cast<double>(pixels.y) / artwork.size.y);
    artwork.draw(*gc);
  }
  return wxBitmap(image);
}

wxBitmapBundle DrawnBitmapBundle(Artwork artwork, const wxSize& logicalSize) {
  return ScaledBitmapBundle(
      logicalSize, [artwork = std::move(artwork)](const wxSize& pixels) { return DrawArtwork(artwork, pixels); });
}

}  // namespace OrvSignerDlg::wxExtensions
