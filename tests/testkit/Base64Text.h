// A text in base64, as the host's command line and answers carry texts.
#pragma once

#include <string>

#include "dialogs-common/Base64.h"

namespace testkit {

inline std::string Base64(const std::string& text) {
  return OrvDialogs::Base64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace testkit
