#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks what it declares and holds, unpacks it into a
# scratch root and uses it as a client author would:
# builds the C example with pkg-config and with find_package against the installed files, runs it against
# the fake host, and runs the Python client against the installed OrvSignerDlg and schemas.
# Usage: check_package.sh <build folder> <fake host> <examples test folder>
set -euo pipefail
build=$1
fake_host=$2
examples_tests=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

echo "== cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/pkg/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package, got: ${debs[*]}"
deb=${debs[0]}
dpkg-deb --info "$deb"

echo "== dependencies computed from the binaries"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libwxgtk3.2 libplist libssl3; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get cannot install the package"; }
grep -q "^Inst orv-dialogs\|orv-dialogs is already the newest" "$work/apt.log" ||
  { cat "$work/apt.log"; fail "apt-get would not install orv-dialogs"; }

echo "== dpkg-deb -x into a scratch root"
dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
export LD_LIBRARY_PATH=$usr/lib

echo "== layout"
for file in bin/OrvSignerDlg libexec/OrvGUIDialogs/PromptHost \
  lib/libOrvGUIDialogs.so.1.0.0 lib/libOrvGUIDialogs.so.1 lib/libOrvGUIDialogs.so \
  include/OrvGUIDialogs/OrvGUIDialogs.h include/OrvGUIDialogs/OrvDialogs.h \
  include/OrvGUIDialogs/dialogs-common/Util.h include/OrvGUIDialogs/dialogs-common/DialogsExport.h \
  lib/pkgconfig/OrvGUIDialogs.pc lib/cmake/OrvGUIDialogs/OrvGUIDialogsConfig.cmake \
  lib/cmake/OrvGUIDialogs/OrvGUIDialogsConfigVersion.cmake \
  share/OrvSignerDlg/schemas/messages/Message.json share/OrvSignerDlg/schemas/messages/Request.json \
  share/doc/orv-dialogs/protocol.md share/doc/orv-dialogs/c-api.md \
  share/doc/orv-dialogs/examples/c/ogd_example.c share/doc/orv-dialogs/examples/python/signerdlg_client.py; do
  [[ -e $usr/$file ]] || fail "missing $file"
done
[[ $(readlink "$usr/lib/libOrvGUIDialogs.so") == libOrvGUIDialogs.so.1 ]] || fail "development link"
[[ $(readlink "$usr/lib/libOrvGUIDialogs.so.1") == libOrvGUIDialogs.so.1.0.0 ]] || fail "soname link"
readelf -d "$usr/lib/libOrvGUIDialogs.so.1.0.0" | grep -q 'SONAME.*\[libOrvGUIDialogs.so.1\]' || fail "soname"
# Only the programs a user or the library starts: no test or gallery binaries.
[[ $(cd "$usr/bin" && echo *) == OrvSignerDlg ]] || fail "unexpected programs in bin: $(ls "$usr/bin")"
[[ $(cd "$usr/libexec/OrvGUIDialogs" && echo *) == PromptHost ]] || fail "unexpected files in libexec"

echo "== no run paths, every library found"
for binary in "$usr/bin/OrvSignerDlg" "$usr/libexec/OrvGUIDialogs/PromptHost" "$usr/lib/libOrvGUIDialogs.so.1.0.0"; do
  if readelf -d "$binary" | grep -E '\((RPATH|RUNPATH)\)'; then fail "$binary has a run path"; fi
  if ldd "$binary" | grep 'not found'; then fail "$binary misses a library"; fi
done

echo "== headers and the C example, with pkg-config"
export PKG_CONFIG_PATH=$usr/lib/pkgconfig
host=$(pkg-config --variable=prompthost OrvGUIDialogs)
[[ $host -ef $usr/libexec/OrvGUIDialogs/PromptHost ]] || fail "pkg-config names the host $host"
[[ $(pkg-config --variable=schemasdir OrvGUIDialogs) -ef $usr/share/OrvSignerDlg/schemas ]] || fail "schemasdir"
echo '#include <OrvDialogs.h>
int main() { OrvDialogs::SetLanguage(2); return OrvDialogs::GetLogBuffer() == nullptr ? 0 : 1; }' |
  c++ -std=c++17 -Wall -Wextra -Werror -x c++ - $(pkg-config --cflags --libs OrvGUIDialogs) -o "$work/cxx_client"
"$work/cxx_client" || fail "the C++ client"
examples=$usr/share/doc/orv-dialogs/examples
cc -std=c99 -pedantic-errors -Wall -Wextra -Werror "$examples/c/ogd_example.c" \
  $(pkg-config --cflags --libs OrvGUIDialogs) -o "$work/ogd_example"
loaded=$(ldd "$work/ogd_example" | awk '/libOrvGUIDialogs/ {print $3}')
[[ $loaded -ef $usr/lib/libOrvGUIDialogs.so.1 ]] || fail "the example loads $loaded, not the installed library"
"$examples_tests/run_c_example.sh" "$work/ogd_example" "$fake_host"

echo "== the C example with find_package"
cmake -S "$examples/c" -B "$work/cmake-example" -DCMAKE_PREFIX_PATH="$usr" >"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log"; fail "configuring the example"; }
grep -qF "PromptHost: $usr/libexec/OrvGUIDialogs/PromptHost" "$work/cmake.log" ||
  { cat "$work/cmake.log"; fail "OrvGUIDialogs_PROMPTHOST"; }
cmake --build "$work/cmake-example" >"$work/cmake-build.log" 2>&1 || { cat "$work/cmake-build.log"; fail "building the example"; }
"$examples_tests/run_c_example.sh" "$work/cmake-example/ogd_example" "$fake_host"

echo "== the Python client against the installed OrvSignerDlg"
xvfb-run -a -s "-screen 0 1024x768x24" python3 "$examples/python/signerdlg_client.py" \
  --server "$usr/bin/OrvSignerDlg" --schemas "$usr/share/OrvSignerDlg/schemas" --log "$work/signerdlg.log" --pause 0.1 ||
  fail "the Python client"
echo "PASS"
