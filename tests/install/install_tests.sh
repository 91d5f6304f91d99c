#!/usr/bin/env bash
# install_tests.sh CASE BUILD_DIR VERSION SOURCE_DIR: one case of the installed project (see
# CMakeLists.txt). Each case installs into a temporary prefix of its own, which it removes.
set -euo pipefail
case_name=$1 build=$2 version=$3 source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

install_prefix() {
  prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
  sample=$prefix/share/qvnav/examples/printer
}

# Runs an installed qvview script on the installed sample with the dynamic loader's record,
# and fails unless every library of the system came from the prefix.
run_installed() { # SCRIPT [HELPFILE]
  local script=$1 help=${2:-$sample/PRINTER.HLP}
  ( cd "$work" && LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" QV_WINDOWS_DIR="$work/windows" \
      "$prefix/bin/qvview" --no-window --script "$script" "$help" ) >"$work/transcript.txt" 2>&1 \
    || { cat "$work/transcript.txt"; fail "the installed qvview failed on $script"; }
  local loaded
  loaded=$(cat "$work"/ld.* | grep -o 'calling init: [^ ]*\(qvnav\|qvmedia\|win16\)[^ ]*' | sed 's/calling init: //' | sort -u)
  [ -n "$loaded" ] || fail "no library of the system was loaded"
  while read -r lib; do
    case $(realpath "$lib") in
      "$(realpath "$prefix")"/*) ;;
      *) fail "$lib was loaded from outside the installed prefix" ;;
    esac
  done <<<"$loaded"
  rm -f "$work"/ld.*
}

case $case_name in
InstalledViewerRunsTheSample)
  install_prefix
  mkdir -p "$work/windows"
  for f in bin/qvview bin/qvindex bin/qvrc bin/qvcheck lib/libqvnav.so lib/libqvmedia.so lib/libwin16.so \
           include/qvnav/windows.h include/qvnav/helpext.h include/qvnav/win16/user.h \
           lib/pkgconfig/qvnav.pc share/qvnav/examples/printer/PRINTER.HPJ \
           share/qvnav/examples/printer/PRINTER.xqv share/qvnav/examples/printer/keywords.script; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
  done
  for lib in qvnav qvmedia win16; do
    soname=$(readelf -d "$prefix/lib/lib$lib.so" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
    [ "$soname" = "lib$lib.so.${version%%.*}" ] || fail "lib$lib.so has the SONAME '$soname'"
    [ -e "$prefix/lib/lib$lib.so.$version" ] || fail "lib$lib.so.$version is not installed"
  done
  for program in qvview qvindex qvrc qvcheck; do
    out=$("$prefix/bin/$program" --version) || fail "$program --version"
    [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
    # Read whole first: grep -q stops at the first match, and a long help would then be cut off.
    help=$("$prefix/bin/$program" --help) || fail "$program --help"
    grep -q "usage: $program" <<<"$help" || fail "$program --help has no usage line"
  done
  for script in keywords contents; do
    [ -e "$sample/$script.script" ] || continue
    run_installed "$sample/$script.script"
    grep -q '^FAILED' "$work/transcript.txt" && { cat "$work/transcript.txt"; fail "$script.script"; }
  done
  grep -q "jump file=\"$sample/PRINTER.HLP\"" "$work/transcript.txt" || fail "the jumps are not in the installed sample"
  # The installed qvindex rebuilds the sample's index byte for byte.
  "$prefix/bin/qvindex" "$sample/PRINTER.HPJ" -o "$work/PRINTER.xqv" >/dev/null 2>&1 || fail "qvindex"
  cmp -s "$work/PRINTER.xqv" "$sample/PRINTER.xqv" || fail "the installed qvindex wrote another index"
  # The installed sample checks clean.
  "$prefix/bin/qvcheck" "$sample/PRINTER.HPJ" >"$work/check.txt" || { cat "$work/check.txt"; fail "qvcheck on the installed sample"; }
  ;;

ExtensionLibraryBuildsAgainstTheInstalledHeaders)
  install_prefix
  mkdir -p "$work/windows" "$work/hello"
  # A help author's own extension library: one routine that shows a message box.
  cat >"$work/hello/hello.cpp" <<'CPP'
#include <windows.h>
#include <win16/module.h>
WIN16_MODULE("HELLO", nullptr, 0, nullptr)
extern "C" __attribute__((visibility("default"))) WORD HELLO(LPCSTR text) {
    MessageBox(HWND{}, text, "Hello", MB_OK);
    return 0;
}
CPP
  export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
  flags=$(pkg-config --cflags --libs qvnav) || fail "pkg-config knows no qvnav"
  sanitize=()
  # A sanitizer build's win16 needs the same run-time in the library.
  dynamic=$(readelf -d "$prefix/lib/libwin16.so")
  grep -q libasan <<<"$dynamic" && sanitize=(-fsanitize=address,undefined)
  # shellcheck disable=SC2086
  c++ -std=c++20 -shared -fPIC "${sanitize[@]}" "$work/hello/hello.cpp" -o "$work/hello/libhello.so" $flags \
    || fail "the extension library does not build against the installed headers"
  cat >"$work/hello/HELLO.HPJ" <<'HPJ'
[OPTIONS]
TITLE=Hello Help
[FILES]
hello.rtf
[CONFIG]
RegisterRoutine("HELLO.DLL", "HELLO", "u=S")
HPJ
  printf '%s\n' '{\rtf1 #{\footnote intro}${\footnote Hello}Hello.\par}' >"$work/hello/hello.rtf"
  printf '%s\n' 'macro HELLO(`Hello from an extension library.'"'"')' 'answer OK' >"$work/hello/hello.script"
  run_installed "$work/hello/hello.script" "$work/hello/HELLO.HLP"
  grep -q '^FAILED' "$work/transcript.txt" && { cat "$work/transcript.txt"; fail "hello.script"; }
  grep -q 'messagebox caption="Hello" text="Hello from an extension library."' "$work/transcript.txt" \
    || { cat "$work/transcript.txt"; fail "the routine's message box is not in the log"; }
  ;;

PackagesHoldTheFilesAndDependencies)
  command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing"
  ( cd "$build" && cpack -G "DEB;TGZ" -B "$work/packages" ) >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
  deb=$(ls "$work"/packages/*.deb) tgz=$(ls "$work"/packages/*.tar.gz)
  dpkg-deb -c "$deb" | awk '{print $6}' >"$work/deb-files"
  for f in ./usr/bin/qvview ./usr/bin/qvindex ./usr/bin/qvrc ./usr/bin/qvcheck ./usr/lib/libqvnav.so \
           "./usr/lib/libqvnav.so.$version" ./usr/lib/libqvmedia.so ./usr/lib/libwin16.so \
           ./usr/include/qvnav/windows.h ./usr/include/qvnav/helpext.h \
           ./usr/share/qvnav/examples/printer/PRINTER.xqv ./usr/lib/pkgconfig/qvnav.pc; do
    grep -qxF "$f" "$work/deb-files" || fail "the package holds no $f"
  done
  for page in "$source"/docs/man/*.1; do
    [ -e "$page" ] || continue
    grep -qxF "./usr/share/man/man1/$(basename "$page")" "$work/deb-files" || fail "the package holds no manual page $(basename "$page")"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  for d in libffi8 libpng16-16 libfreetype6 fonts-dejavu-core libx11-6; do
    grep -qw "$d" <<<"$depends" || fail "the package does not depend on $d ($depends)"
  done
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version"
  # The package's programs run from where it unpacks, without the build.
  dpkg-deb -x "$deb" "$work/root"
  prefix=$work/root/usr sample=$prefix/share/qvnav/examples/printer
  mkdir -p "$work/windows"
  run_installed "$sample/keywords.script"
  grep -q '^FAILED' "$work/transcript.txt" && { cat "$work/transcript.txt"; fail "keywords.script from the package"; }
  tar tzf "$tgz" >"$work/tgz-files"
  grep -q '/bin/qvview$' "$work/tgz-files" || fail "the .tar.gz holds no qvview"
  ;;
*)
  fail "unknown case $case_name" ;;
esac
echo "$case_name: passed"
