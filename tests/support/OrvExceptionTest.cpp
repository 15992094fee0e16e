/*
 * Exercises the exception base class through DiskError, a small derived class that adds a
 * description, and checks the rendered line, the class name, Copy, and rethrowing from a clone.
 * DiskError sits in a nested namespace because the full qualified name is part of what is
 * expected.
 */
#include "support/OrvException.h"

#include <gtest/gtest.h>

namespace storage::errors {

class DiskError : public orvstd::OrvException {
 public:
  DiskError(int number, const wchar_t* message, std::wstring description)
      : OrvException(number, message), m_description(std::move(description)) {}
  std::wstring GetErrorDescription() const override { return m_description; }
  std::unique_ptr<OrvException> Clone() const override { return std::make_unique<DiskError>(*this); }
  // A throw expression uses the static type of its operand, so the override has to be in this
  // class for handlers of DiskError to match.
  [[noreturn]] void Throw() const override { throw *this; }

 private:
  std::wstring m_description;
};

}  // namespace storage::errors

namespace {

using storage::errors::DiskError;

TEST(OrvException, RendersOneLineWithPlaceholders) {
  EXPECT_EQ(DiskError(5, nullptr, L"disk full").ToString(),
            L"storage::errors::DiskError (ErrorNumber: 5, ErrorMessage: <no message>, ErrorDescription: disk full)");
  EXPECT_EQ(DiskError(-3, L"z\u00e1pis selhal", L"").ToString(),
            L"storage::errors::DiskError (ErrorNumber: -3, ErrorMessage: z\u00e1pis selhal, "
            L"ErrorDescription: <no description>)");
}

TEST(OrvException, ClassNameIsTheMostDerivedQualifiedName) {
  const DiskError error(1, L"m", L"d");
  const orvstd::OrvException& base = error;
  EXPECT_EQ(base.GetClassName(), "storage::errors::DiskError");
}

TEST(OrvException, CopyTakesNumberAndMessageButKeepsTheClass) {
  DiskError target(1, L"old", L"target description");
  // The description is a member of DiskError, out of reach of the base's Copy, and so stays as it
  // was.
  target.Copy(DiskError(7, L"new", L"other"));
  EXPECT_EQ(target.GetErrorNumber(), 7);
  EXPECT_EQ(target.GetErrorMessage(), L"new");
  EXPECT_EQ(target.GetErrorDescription(), L"target description");
  EXPECT_EQ(target.GetClassName(), "storage::errors::DiskError");
}

TEST(OrvException, CloneRethrowsWithTheDynamicType) {
  // The original is a temporary that ends with this statement; the clone must stand on its own.
  const std::unique_ptr<orvstd::OrvException> stored = DiskError(9, L"gone", L"").Clone();
  EXPECT_THROW(stored->Throw(), DiskError);
}

}  // namespace
