#!/usr/bin/env bash
# Builds the Debian packages from a clean copy of the source tree with dpkg-buildpackage, runs lintian on
# them, checks what they declare and hold, unpacks them into a scratch root and uses them as a client
# author would: builds the C example with pkg-config and with find_package against the installed files,
# runs it against the fake host, lets the installed library start the installed PromptHost, and runs the
# Python client against the installed OrvSignerDlg and schemas.
# Usage: check_packages.sh <source folder> <fake host> <examples test folder>
set -euo pipefail
source_dir=$1
fake_host=$2
examples_tests=$3
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

echo "== dpkg-buildpackage from a clean copy of the sources"
# Tracked files and new ones not yet committed; never a build folder.
mkdir "$work/src"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  (cd "$source_dir" && tar --null --files-from=- -cf -) | tar -xf - -C "$work/src"
# The tests already ran in this build; the package build compiles only what it ships.
(cd "$work/src" && DEB_BUILD_OPTIONS="nocheck noddebs parallel=$(nproc)" dpkg-buildpackage -b -uc -us) \
  >"$work/build.log" 2>&1 || { tail -n 80 "$work/build.log"; fail "dpkg-buildpackage"; }
version=$(dpkg-parsechangelog -l "$work/src/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
triplet=$(dpkg-architecture -q DEB_HOST_MULTIARCH)
# The soname and the project's version come from CMake; the package names and changelog must follow them.
[[ $(cd "$work" && echo *.deb) == \
  "liborvguidialogs-dev_${version}_${arch}.deb liborvguidialogs1_${version}_${arch}.deb orvsignerdlg_${version}_${arch}.deb" ]] ||
  fail "expected the three packages of version $version, got: $(cd "$work" && echo *.deb)"
lib_deb=$work/liborvguidialogs1_${version}_${arch}.deb
dev_deb=$work/liborvguidialogs-dev_${version}_${arch}.deb
server_deb=$work/orvsignerdlg_${version}_${arch}.deb

echo "== lintian"
lintian --fail-on error,warning "$work"/orv-dialogs_"${version}"_"${arch}".changes >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian"; }
# Silent: not even a tag that does not fail.
grep -E '^[EWX]: ' "$work/lintian.log" && fail "lintian reports the tags above"

echo "== what the packages declare"
for deb in "$lib_deb" "$dev_deb" "$server_deb"; do dpkg-deb --field "$deb" Package Depends; done
depends_of() { dpkg-deb --field "$1" Depends; }
for library in libc6 libstdc++6 libwxgtk3.2 libplist libssl3; do
  grep -q "$library" <<<"$(depends_of "$lib_deb")" || fail "the library package does not depend on $library"
done
grep -q "libwxgtk3.2" <<<"$(depends_of "$server_deb")" || fail "orvsignerdlg does not depend on libwxgtk3.2"
grep -qF "liborvguidialogs1 (= $version)" <<<"$(depends_of "$dev_deb")" || fail "-dev does not depend on its library"
[[ $(dpkg-deb --field "$lib_deb" Multi-Arch) == same ]] || fail "the library package is not Multi-Arch: same"
dpkg-deb --control "$lib_deb" "$work/control"
grep -qx "libOrvGUIDialogs.so.1 liborvguidialogs1 #MINVER#" "$work/control/symbols" || fail "symbols file"
grep -q "^ OGD_ConfirmSignature@Base" "$work/control/symbols" || fail "symbols file lacks the C functions"
# The dynamic linker's cache is refreshed by the trigger, not by maintainer scripts.
grep -qx "activate-noawait ldconfig" "$work/control/triggers" || fail "no ldconfig trigger"
if grep -ls ldconfig "$work"/control/{pre,post}{inst,rm}; then fail "a maintainer script calls ldconfig"; fi
apt-get install --simulate --no-install-recommends "$lib_deb" "$dev_deb" "$server_deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get cannot install the packages"; }

echo "== layout: each file in its package"
while read -r deb path; do
  dpkg-deb --contents "${!deb}" | awk '{print $6}' | grep -qx "\./$path" || fail "${deb%_deb} package lacks /$path"
done <<EOF_LAYOUT
lib_deb usr/lib/$triplet/libOrvGUIDialogs.so.1.0.0
lib_deb usr/lib/$triplet/libOrvGUIDialogs.so.1
lib_deb usr/lib/$triplet/OrvGUIDialogs/PromptHost
lib_deb usr/share/doc/liborvguidialogs1/copyright
lib_deb usr/share/doc/liborvguidialogs1/changelog.gz
dev_deb usr/lib/$triplet/libOrvGUIDialogs.so
dev_deb usr/include/OrvGUIDialogs/OrvGUIDialogs.h
dev_deb usr/include/OrvGUIDialogs/OrvDialogs.h
dev_deb usr/include/OrvGUIDialogs/dialogs-common/Util.h
dev_deb usr/include/OrvGUIDialogs/dialogs-common/DialogsExport.h
dev_deb usr/lib/$triplet/pkgconfig/OrvGUIDialogs.pc
dev_deb usr/lib/$triplet/cmake/OrvGUIDialogs/OrvGUIDialogsConfig.cmake
dev_deb usr/lib/$triplet/cmake/OrvGUIDialogs/OrvGUIDialogsConfigVersion.cmake
dev_deb usr/share/man/man3/libOrvGUIDialogs.3.gz
dev_deb usr/share/doc/liborvguidialogs-dev/c-api.md.gz
dev_deb usr/share/doc/liborvguidialogs-dev/examples/c/ogd_example.c
dev_deb usr/share/doc/liborvguidialogs-dev/copyright
server_deb usr/bin/OrvSignerDlg
server_deb usr/share/OrvSignerDlg/schemas/messages/Message.json
server_deb usr/share/OrvSignerDlg/schemas/messages/Request.json
server_deb usr/share/man/man1/OrvSignerDlg.1.gz
server_deb usr/share/doc/orvsignerdlg/protocol.md.gz
server_deb usr/share/doc/orvsignerdlg/examples/python/signerdlg_client.py
server_deb usr/share/doc/orvsignerdlg/copyright
EOF_LAYOUT
# Only the programs a user or the library starts: no test or gallery binaries.
[[ $(dpkg-deb --contents "$server_deb" | awk '{print $6}' | grep -c '^\./usr/bin/.') -eq 1 ]] ||
  fail "unexpected programs in /usr/bin"
[[ $(dpkg-deb --contents "$lib_deb" | awk '$1 ~ /^-/ {print $6}' | grep -c "^\./usr/lib/") -eq 2 ]] ||
  fail "the library package holds more than the library and PromptHost"

echo "== dpkg-deb -x into a scratch root"
for deb in "$lib_deb" "$dev_deb" "$server_deb"; do dpkg-deb -x "$deb" "$work/root"; done
usr=$work/root/usr
libdir=$usr/lib/$triplet
export LD_LIBRARY_PATH=$libdir
[[ $(readlink "$libdir/libOrvGUIDialogs.so") == libOrvGUIDialogs.so.1 ]] || fail "development link"
[[ $(readlink "$libdir/libOrvGUIDialogs.so.1") == libOrvGUIDialogs.so.1.0.0 ]] || fail "soname link"
readelf -d "$libdir/libOrvGUIDialogs.so.1.0.0" | grep -q 'SONAME.*\[libOrvGUIDialogs.so.1\]' || fail "soname"

echo "== no run paths, every library found"
for binary in "$usr/bin/OrvSignerDlg" "$libdir/OrvGUIDialogs/PromptHost" "$libdir/libOrvGUIDialogs.so.1.0.0"; do
  if readelf -d "$binary" | grep -E '\((RPATH|RUNPATH)\)'; then fail "$binary has a run path"; fi
  if ldd "$binary" | grep 'not found'; then fail "$binary misses a library"; fi
done

echo "== manual pages"
for page in "$usr/share/man/man1/OrvSignerDlg.1.gz" "$usr/share/man/man3/libOrvGUIDialogs.3.gz"; do
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/page.txt" 2>"$work/page.err" || fail "man -l $page"
  [[ ! -s $work/page.err ]] || { cat "$work/page.err"; fail "groff warns about $page"; }
  for section in NAME SYNOPSIS DESCRIPTION FILES "SEE ALSO"; do
    grep -qx "$section" "$work/page.txt" || fail "$page has no $section"
  done
done

echo "== headers and the C example, with pkg-config"
export PKG_CONFIG_PATH=$libdir/pkgconfig
host=$(pkg-config --variable=prompthost OrvGUIDialogs)
[[ $host -ef $libdir/OrvGUIDialogs/PromptHost ]] || fail "pkg-config names the host $host"
[[ $(pkg-config --variable=schemasdir OrvGUIDialogs) -ef $usr/share/OrvSignerDlg/schemas ]] || fail "schemasdir"
echo '#include <OrvDialogs.h>
int main() { OrvDialogs::SetLanguage(2); return OrvDialogs::GetLogBuffer() == nullptr ? 0 : 1; }' |
  c++ -std=c++17 -Wall -Wextra -Werror -x c++ - $(pkg-config --cflags --libs OrvGUIDialogs) -o "$work/cxx_client"
"$work/cxx_client" || fail "the C++ client"
examples=$usr/share/doc/liborvguidialogs-dev/examples
cc -std=c99 -pedantic-errors -Wall -Wextra -Werror "$examples/c/ogd_example.c" \
  $(pkg-config --cflags --libs OrvGUIDialogs) -o "$work/ogd_example"
loaded=$(ldd "$work/ogd_example" | awk '/libOrvGUIDialogs/ {print $3}')
[[ $loaded -ef $libdir/libOrvGUIDialogs.so.1 ]] || fail "the example loads $loaded, not the installed library"
"$examples_tests/run_c_example.sh" "$work/ogd_example" "$fake_host"

echo "== the installed library starts the installed PromptHost"
# As a client does: the host's path from pkg-config, compiled in.
cc -std=c99 -Wall -Wextra -Werror "$here/installed_host_client.c" -DPROMPTHOST_PATH="\"$host\"" \
  $(pkg-config --cflags --libs OrvGUIDialogs) -o "$work/installed_host_client"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/installed_host_client" || fail "the installed PromptHost"

echo "== the C example with find_package"
cmake -S "$examples/c" -B "$work/cmake-example" -DCMAKE_PREFIX_PATH="$usr" >"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log"; fail "configuring the example"; }
grep -qF "PromptHost: $libdir/OrvGUIDialogs/PromptHost" "$work/cmake.log" ||
  { cat "$work/cmake.log"; fail "OrvGUIDialogs_PROMPTHOST"; }
cmake --build "$work/cmake-example" >"$work/cmake-build.log" 2>&1 || { cat "$work/cmake-build.log"; fail "building the example"; }
"$examples_tests/run_c_example.sh" "$work/cmake-example/ogd_example" "$fake_host"

echo "== the Python client against the installed OrvSignerDlg"
xvfb-run -a -s "-screen 0 1024x768x24" python3 "$usr/share/doc/orvsignerdlg/examples/python/signerdlg_client.py" \
  --server "$usr/bin/OrvSignerDlg" --schemas "$usr/share/OrvSignerDlg/schemas" --log "$work/signerdlg.log" --pause 0.1 ||
  fail "the Python client"
echo "PASS"
