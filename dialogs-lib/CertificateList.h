// The caller's certificate records as the "-certs" transfer text.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs-lib/OrvGUIDialogs.h"

namespace OrvDialogs {

// Data, its length, the holder and the validity end must be given.
bool RecordsComplete(const OGD_Certificate* certs, unsigned int count);

// The transfer text of the records. Returns 0; 7 with a log line when the list could not be serialized.
// Throws std::invalid_argument for a missing validity sentence or a text that is not UTF-8.
std::int64_t EncodeCertificateList(const OGD_Certificate* certs, unsigned int count, std::string& text);

}  // namespace OrvDialogs
