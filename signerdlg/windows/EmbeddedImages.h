// PNG files compiled into the program by the build (see images/).
#pragma once

#include <span>

namespace OrvSignerDlg::EmbeddedImages {

std::span<const unsigned char> LogoPng();
std::span<const unsigned char> CheckMarkPng();

}  // namespace OrvSignerDlg::EmbeddedImages
