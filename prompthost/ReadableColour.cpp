/*
 * Adapts wxColour to the contrast arithmetic and back, so that callers deal in toolkit colours
 * only.
 */
#include "prompthost/ReadableColour.h"

#include "support/Contrast.h"

namespace PromptHost {
namespace {

OrvContrast::Rgb ToRgb(const wxColour& colour) { return {colour.Red(), colour.Green(), colour.Blue()}; }

// Alpha is not carried through the conversion, so even a translucent input comes back opaque.
wxColour FromRgb(OrvContrast::Rgb colour) { return wxColour(colour.red, colour.green, colour.blue); }

}  // namespace

wxColour ReadableColour(const wxColour& wanted, const wxColour& background) {
  return FromRgb(OrvContrast::ReadableOn(ToRgb(wanted), ToRgb(background), OrvContrast::kTextMinimum));
}

// Takes no minimum, unlike ReadableColour: the threshold is left to DocumentColourOn.
wxColour DocumentColour(const wxColour& wanted, const wxColour& background) {
  return FromRgb(OrvContrast::DocumentColourOn(ToRgb(wanted), ToRgb(background)));
}

}  // namespace PromptHost
