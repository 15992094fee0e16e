/*
 * Turns the exception being handled into an Outcome that a response can carry.
 */
#include "ipc/HandleException.h"

#include <exception>
#include <stdexcept>

#include "ipc/Schemas.h"
#include "log/OrvLog.h"
#include "support/OrvException.h"
#include "support/OrvIconv.h"

namespace OrvIpcComm {

Outcome HandleException(Messages::Error fallback) {
  try {
    // Rethrows the current exception to sort it by type, so call this only from a catch block:
    // with none active, the program terminates.
    throw;
  } catch (const SchemaValidationFailed& e) {
    OrvLog::Error() << "JSON schema validation failed: " << e.what();
    return Messages::Error::SchemaValidationFailed;
  } catch (const std::out_of_range&) {
    // The JSON library's own out_of_range is not a std::out_of_range, so it becomes ExceptionInfo
    // below.
    return fallback;
  } catch (const orvstd::OrvException& e) {
    return Messages::ExceptionInfo{e.GetClassName(), OrvIconv::WideChar2String(e.ToString(), "")};
  } catch (const std::exception& e) {
    return Messages::ExceptionInfo{"std::exception", e.what()};
  } catch (...) {
    return Messages::ExceptionInfo{"Unknown", "An unknown exception has occured"};
  }
}

}  // namespace OrvIpcComm
