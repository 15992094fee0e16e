/*
 * Turns a vector drawing into bitmaps on request. DrawnBundle holds the artwork and its logical
 * size, and its GetBitmap calls DrawArtwork whenever the requested pixel size differs from that of
 * the bitmap it kept. DrawnBitmapBundle wraps such an object for the toolkit.
 */
#include "signerdlg/windows/DrawnBitmapBundle.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <wx/image.h>

namespace OrvSignerDlg {

namespace {

class DrawnBundle : public wxBitmapBundleImpl {
 public:
  DrawnBundle(Artwork artwork, const wxSize& logicalSize)
      : m_artwork(std::move(artwork)), m_logicalSize(logicalSize) {}

  wxSize GetDefaultSize() const override { return m_logicalSize; }

  wxSize GetPreferredBitmapSizeAtScale(double scale) const override { return m_logicalSize * scale; }

  wxBitmap GetBitmap(const wxSize& size) override {
    // A window repaints often at one size: keep the last bitmap rather than draw it again.
    if (!m_last.IsOk() || m_last.GetSize() != size) {
      m_last = DrawArtwork(m_artwork, size);
      // A 17-unit-high picture drawn 34 pixels high gets the factor 2, so its logical height stays
      // 17.
      m_last.SetScaleFactor(static_cast<double>(size.y) / m_logicalSize.y);
    }
    return m_last;
  }

 private:
  Artwork m_artwork;
  wxSize m_logicalSize;
  wxBitmap m_last;
};

}  // namespace

wxBitmap DrawArtwork(const Artwork& artwork, const wxSize& pixels) {
  wxImage image(pixels, true);
  image.InitAlpha();
  // InitAlpha leaves the image opaque, so without this fill the undrawn parts would show as black.
  std::fill_n(image.GetAlpha(), static_cast<std::size_t>(pixels.x) * pixels.y, wxIMAGE_ALPHA_TRANSPARENT);
  {
    // The context writes its pixels back into the image when it ends.
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // Each axis has its own factor, so artwork of other proportions is stretched to fill the
    // bitmap.
    gc->Scale(static_cast<double>(pixels.x) / artwork.size.x, static_cast<double>(pixels.y) / artwork.size.y);
    artwork.draw(*gc);
  }
  return wxBitmap(image);
}

wxBitmapBundle DrawnBitmapBundle(Artwork artwork, const wxSize& logicalSize) {
  return wxBitmapBundle::FromImpl(new DrawnBundle(std::move(artwork), logicalSize));
}

}  // namespace OrvSignerDlg
