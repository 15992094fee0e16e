// Classification of the exception in flight into the request's outcome.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ipc/HandleException.h"
#include "ipc/Schemas.h"
#include "TestHook.h"
#include "CapturingLogger.h"

namespace ipctest {
namespace {

using OrvIpcComm::Messages::Error;
using OrvIpcComm::Messages::ExceptionInfo;

// Each case throws something and states the outcome that HandleException must make of it. Classify
// catches the exception and passes on only the fallback, so HandleException has to find the
// exception itself as the one being handled. The same table serves the check of the outcomes and
// the check of what is logged.
struct ThrowCase {
  std::string name;
  std::function<void()> raise;
  OrvIpcComm::Outcome expected;
};

void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }

// The last throw stands outside the try block, so a case that raises nothing fails the test and is
// not classified itself.
OrvIpcComm::Outcome Classify(const std::function<void()>& raise, Error fallback) {
  try {
    raise();
  } catch (...) {
    return OrvIpcComm::HandleException(fallback);
  }
  throw std::logic_error("nothing was raised");
}

// Only std::out_of_range takes the caller's fallback. The json exception of that name does not
// derive from it and is reported like other standard exceptions, and a schema violation has an
// error code of its own.
const std::vector<ThrowCase> kCases = {
    {"StandardOutOfRangeGivesTheFallback", [] { throw std::out_of_range("x"); }, Error::ClassNotFound},
    {"JsonOutOfRangeIsNotTheStandardOne", [] { nlohmann::json::array().at(3); },
     ExceptionInfo{"std::exception", "[json.exception.out_of_range.401] array index 3 is out of range"}},
    {"RuntimeError", [] { throw std::runtime_error("M"); }, ExceptionInfo{"std::exception", "M"}},
    {"OrvException", [] { throw DeviceError(); },
     ExceptionInfo{"ipctest::DeviceError",
                   "ipctest::DeviceError (ErrorNumber: 42, ErrorMessage: za\u0159\u00edzen\u00ed chyb\u00ed, "
                   "ErrorDescription: unplugged)"}},
    {"Integer", [] { throw 7; }, ExceptionInfo{"Unknown", "An unknown exception has occured"}},
    {"SchemaViolation", [] { throw OrvIpcComm::SchemaValidationFailed("bad"); }, Error::SchemaValidationFailed},
};

class HandleException : public testing::TestWithParam<ThrowCase> {};

TEST_P(HandleException, ClassifiesTheExceptionInFlight) {
  const OrvIpcComm::Outcome outcome = Classify(GetParam().raise, Error::ClassNotFound);
  // The outcome is printed as a response with a dummy id, which shows its content when the
  // comparison fails.
  EXPECT_TRUE(outcome == GetParam().expected) << OrvIpcComm::Messages::CreateResponse(0, outcome).dump();
}

INSTANTIATE_TEST_SUITE_P(Table, HandleException, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

TEST(HandleExceptionLog, OnlyASchemaViolationIsLogged) {
  auto* logger = new CapturingLogger;
  OrvLog::SetLogger(logger);
  OrvLog::SetLevel(OrvLog::LogLevel::All);
  for (const ThrowCase& c : kCases) {
    Classify(c.raise, Error::ObjectNotFound);
  }
  const auto records = logger->Records();
  // The records are copied and the logger is taken out before the first ASSERT, which could
  // otherwise return with the logger still installed.
  OrvLog::SetLogger(nullptr);
  OrvLog::SetLevel(OrvLog::LogLevel::None);
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0], CapturingLogger::Record(OrvLog::LogLevel::Error, "JSON schema validation failed: bad"));
}

}  // namespace
}  // namespace ipctest
