// Classification of the exception in flight into the outcome that answers the request.
#pragma once

#include "ipc/Messages.h"

namespace OrvIpcComm {

// Call only inside a catch handler. std::out_of_range becomes the fallback refusal, a schema violation
// refusal 4 (and an Error record); every other exception becomes exception information.
Outcome HandleException(Messages::Error fallback);

}  // namespace OrvIpcComm
