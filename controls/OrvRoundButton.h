// The library's push button: a filled rounded rectangle with a centred text or image. One look per
// visual state (normal, hover, click); a focus outline drawn over whichever look is in use.
#pragma once

#include <wx/bitmap.h>

#include "controls/OrvButton.h"
#include "controls/OrvRoundButtonViewInfo.h"
#include "controls/RoundButtonLook.h"

class wxGraphicsContext;

namespace OrvSignerDlg::wxExtensions {

enum class OrvRoundButtonStyle { Filled = 0, Outlined = 1 };

class OrvRoundButton : public OrvButton {
 public:
  OrvRoundButton(wxWindow* parent, int id, OrvRoundButtonViewInfo viewInfo);
  OrvRoundButton(wxWindow* parent, int id, const wxString& label, OrvRoundButtonViewInfo viewInfo);
  OrvRoundButton(wxWindow* parent, int id, const wxBitmap& bitmap, OrvRoundButtonViewInfo viewInfo);
  ~OrvRoundButton() override;

  // A new button with `label` in one of the ready-made styles; null for a style it does not know.
  static OrvRoundButton* CreateButton(wxWindow* parent, int id, const wxString& label,
                                      OrvRoundButtonStyle style);

  void SetNormalViewInfo(const OrvRoundButtonViewInfo& viewInfo);
  void SetHoverViewInfo(const OrvRoundButtonViewInfo& viewInfo);
  void SetClickViewInfo(const OrvRoundButtonViewInfo& viewInfo);
  const OrvRoundButtonViewInfo& GetNormalViewInfo() const { return m_normalViewInfo; }
  const OrvRoundButtonViewInfo& GetHoverViewInfo() const { return m_hoverViewInfo; }
  const OrvRoundButtonViewInfo& GetClickViewInfo() const { return m_clickViewInfo; }
  // The look in use: one of the three above.
  const OrvRoundButtonViewInfo& GetCurrentViewInfo() const { return *m_currentViewInfo; }

  // Copies `source` into `target`, repainting when `target` is the look in use.
  void SetButtonViewInfo(OrvRoundButtonViewInfo& target, const OrvRoundButtonViewInfo& source);
  // Makes one of this button's own looks the one in use; any other record raises
  // std::invalid_argument (the button keeps no copy, so it cannot point at a record it does not own).
  void SetCurrentViewInfo(const OrvRoundButtonViewInfo& viewInfo);
  // Sets the radius of all three looks.
  void SetRadius(int radius);

  bool SetFont(const wxFont& font) override;

 protected:
  wxSize DoGetBestSize() const override;
  // Paints the whole button; `gc` covers it and has antialiasing on.
  virtual void Draw(wxGraphicsContext& gc);
  const wxBitmap& GetBitmap() const { return m_bitmap; }

 private:
  void BindEvents();
  void OnPaint(wxPaintEvent& event);
  void OnPointer(wxMouseEvent& event, PointerAction action);
  const OrvRoundButtonViewInfo& ViewInfoFor(RoundButtonLook look) const;

  const OrvRoundButtonViewInfo* m_currentViewInfo;
  OrvRoundButtonViewInfo m_normalViewInfo;
  OrvRoundButtonViewInfo m_hoverViewInfo;
  OrvRoundButtonViewInfo m_clickViewInfo;
  wxBitmap m_bitmap;
};

}  // namespace OrvSignerDlg::wxExtensions
