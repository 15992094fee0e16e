// Abstract base of the system's own exception classes: an error number and a wide message, a
// demangled class name and a one-line rendering.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orvstd {

class OrvException {
 public:
  OrvException(int errorNumber, const wchar_t* message);
  virtual ~OrvException();

  // A further description of the error; may be empty.
  virtual std::wstring GetErrorDescription() const = 0;
  // "<class> (ErrorNumber: <n>, ErrorMessage: <message>, ErrorDescription: <description>)"
  virtual std::wstring ToString() const;
  // Copies and rethrows with the dynamic type intact, so a caught exception can be stored and raised
  // again later.
  virtual std::unique_ptr<OrvException> Clone() const = 0;
  [[noreturn]] virtual void Throw() const = 0;

  // The most derived class's name, with namespaces ("orvstd::OrvException").
  std::string GetClassName() const;
  std::int32_t GetErrorNumber() const { return m_errorNumber; }
  const std::wstring& GetErrorMessage() const { return m_errorMessage; }

  // Copies the error number and message; the dynamic class of this object is unchanged.
  void Copy(const OrvException& other);

 private:
  std::int32_t m_errorNumber;
  std::wstring m_errorMessage;
};

}  // namespace orvstd
