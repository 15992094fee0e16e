/*
 * Holds an error number and message and renders them as one line with the class name and
 * description. The name comes from typeid on the object and the description from a virtual call,
 * so both follow the derived class.
 */
#include "support/OrvException.h"

#include <sstream>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "support/OrvIconv.h"

namespace orvstd {
namespace {

// __cxa_demangle allocates its result with malloc, hence the release with free. When demangling
// fails or the compiler lacks it, the raw name is returned.
std::string Demangle(const char* name) {
#if defined(__GNUG__)
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                       &std::free);
  if (status == 0 && readable) {
    return readable.get();
  }
#endif
  return name;
}

}  // namespace

// A null message is stored as an empty string, since a wstring cannot be built from null.
OrvException::OrvException(int errorNumber, const wchar_t* message)
    : m_errorNumber(errorNumber), m_errorMessage(message ? message : L"") {}

OrvException::~OrvException() = default;

std::wstring OrvException::ToString() const {
  const std::wstring description = GetErrorDescription();
  std::wostringstream line;
  line << OrvIconv::MultiByte2WideChar(GetClassName()) << L" (ErrorNumber: " << m_errorNumber
       << L", ErrorMessage: " << (m_errorMessage.empty() ? L"<no message>" : m_errorMessage)
       << L", ErrorDescription: " << (description.empty() ? L"<no description>" : description) << L")";
  return line.str();
}

std::string OrvException::GetClassName() const { return Demangle(typeid(*this).name()); }

void OrvException::Copy(const OrvException& other) {
  m_errorNumber = other.m_errorNumber;
  m_errorMessage = other.m_errorMessage;
}

}  // namespace orvstd
