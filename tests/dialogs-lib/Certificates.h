// Certificate records for the tests.
#pragma once

#include <array>

#include "dialogs-lib/OrvGUIDialogs.h"

namespace FakeHost {

// Provides three certificate records whose data pointers refer to namespace-level arrays, so they
// stay valid after ThreeCertificates returns; the first and third share the same five bytes.
inline const std::array<unsigned char, 5> kDer1{0x30, 0x03, 0x02, 0x01, 0x00};
inline const std::array<unsigned char, 3> kDer2{0x30, 0x01, 0xFF};

// The two flags differ between the records, so exchanged fields show up.
inline std::array<OGD_Certificate, 3> ThreeCertificates() {
  return {OGD_Certificate{kDer1.data(), static_cast<uint32_t>(kDer1.size()), "Jan Novák", "31.12.2030",
                          "Platnost končí brzy", false, true},
          OGD_Certificate{kDer2.data(), static_cast<uint32_t>(kDer2.size()), "Eva Malá", "1.1.2027", "", true, false},
          OGD_Certificate{kDer1.data(), static_cast<uint32_t>(kDer1.size()), "Third", "2.2.2028", "ok", false, false}};
}

}  // namespace FakeHost
