// PNG files compiled into the program by the build (see images/).
#pragma once

#include <span>

namespace OrvSignerDlg::EmbeddedImages {

std::span<const unsigned char> LogoPng();
std::span<const unsigned char> CheckMarkPng();
// The same images drawn at twice the size, for displays that scale windows by 2.
std::span<const unsigned char> LogoPng2x();
std::span<const unsigned char> CheckMarkPng2x();

}  // namespace OrvSignerDlg::EmbeddedImages
