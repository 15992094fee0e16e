# Script mode (cmake -P): writes OUTPUT, a C++ source whose function NAMESPACE::FUNCTION returns the
# bytes of INPUT.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexLength)
if(hexLength EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}
"// Generated from ${name} by the build; do not edit.
#include <cstddef>
#include <span>

namespace ${NAMESPACE} {

std::span<const unsigned char> ${FUNCTION}() {
  static constexpr unsigned char bytes[] = {
    ${bytes}
  };
  return bytes;
}

}  // namespace ${NAMESPACE}
")
