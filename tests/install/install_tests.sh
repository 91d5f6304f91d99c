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
    # The whole help first: grep -q stops reading at its match, and under pipefail the program
    # cut off by that would fail the pipe.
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
  "$prefix/bin/qvcheck" "$sample/PRINTER.HPJ" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "qvcheck on the installed sample"; }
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
  # The packages as scripts/package.sh makes them: a Release build of the package preset.
  command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing"
  ( cd "$source" && cmake --preset package -B "$work/build" ) >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log"; fail "configuring the package build"; }
  cmake --build "$work/build" -j "$(bash "$source/scripts/jobs.sh")" >"$work/build.log" 2>&1 \
    || { cat "$work/build.log"; fail "the package build"; }
  ( cd "$work/build" && cpack -B "$work/packages" ) >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
  deb=$(ls "$work"/packages/*.deb) tgz=$(ls "$work"/packages/*.tar.gz)
  libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$work/build/CMakeCache.txt")
  dpkg-deb -c "$deb" | awk '{print $6}' >"$work/deb-files"
  for f in ./usr/bin/qvview ./usr/bin/qvindex ./usr/bin/qvrc ./usr/bin/qvcheck "./usr/$libdir/libqvnav.so" \
           "./usr/$libdir/libqvnav.so.$version" "./usr/$libdir/libqvmedia.so" "./usr/$libdir/libwin16.so" \
           ./usr/include/qvnav/windows.h ./usr/include/qvnav/helpext.h \
           ./usr/share/qvnav/examples/printer/PRINTER.xqv "./usr/$libdir/pkgconfig/qvnav.pc" \
           ./usr/share/doc/qvnav/copyright ./usr/share/doc/qvnav/changelog.gz; do
    grep -qxF "$f" "$work/deb-files" || fail "the package holds no $f"
  done
  dpkg-deb -x "$deb" "$work/root"
  # Every manual page, gzipped, with the text of its source; every program has one.
  for page in "$source"/docs/man/*.1; do
    gz=$work/root/usr/share/man/man1/$(basename "$page").gz
    [ -e "$gz" ] || fail "the package holds no manual page $(basename "$page").gz"
    zcat "$gz" | cmp -s - "$page" || fail "$(basename "$gz") is not its page gzipped"
  done
  grep -q '^\./usr/share/man/man1/.*\.1$' "$work/deb-files" && fail "the package holds an uncompressed manual page"
  for program in "$work"/root/usr/bin/*; do
    [ -e "$work/root/usr/share/man/man1/$(basename "$program").1.gz" ] || fail "$(basename "$program") has no manual page"
  done
  # Stripped programs and libraries: no symbol table beyond the dynamic one.
  for elf in "$work"/root/usr/bin/* "$work/root/usr/$libdir"/lib*.so.*.*; do
    readelf -S "$elf" | grep -qw '\.symtab' && fail "$(basename "$elf") is not stripped"
  done
  zcat "$work/root/usr/share/doc/qvnav/changelog.gz" | head -1 | grep -q "^qvnav ($version) " \
    || fail "the changelog's newest entry is not of version $version"
  # The control fields: versioned dependencies from dpkg-shlibdeps, a maintainer with a mail
  # address off this machine, a description beyond its synopsis.
  depends=$(dpkg-deb -f "$deb" Depends)
  for d in libffi8 libpng16-16 libfreetype6 libstdc++6; do
    grep -q "$d (>= [^)]*)" <<<"$depends" || fail "the package does not depend on a version of $d ($depends)"
  done
  grep -qw fonts-dejavu-core <<<"$depends" || fail "the package does not depend on fonts-dejavu-core ($depends)"
  maintainer=$(dpkg-deb -f "$deb" Maintainer)
  grep -Eq '^[^<]+ <[^@<>]+@[^@<>]+\.[a-z]+>$' <<<"$maintainer" || fail "the maintainer field is '$maintainer'"
  grep -qi 'localhost' <<<"$maintainer" && fail "the maintainer field is '$maintainer'"
  [ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "the package has no extended description"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version"
  # The shared libraries: announced in shlibs, and the loader's cache kept by the trigger.
  dpkg-deb -e "$deb" "$work/control"
  for lib in qvnav qvmedia win16; do
    grep -q "^lib$lib ${version%%.*} qvnav (>= $version)" "$work/control/shlibs" || fail "shlibs does not name lib$lib"
  done
  grep -qx 'activate-noawait ldconfig' "$work/control/triggers" || fail "the package has no ldconfig trigger"
  if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; fail "lintian"; }
  fi
  # The package's programs run from where it unpacks, without the build.
  prefix=$work/root/usr sample=$prefix/share/qvnav/examples/printer
  mkdir -p "$work/windows"
  run_installed "$sample/keywords.script"
  grep -q '^FAILED' "$work/transcript.txt" && { cat "$work/transcript.txt"; fail "keywords.script from the package"; }
  # The .tar.gz is a prefix tree in one top folder (bin/, lib/, share/, no usr/), whose
  # programs run from wherever it is unpacked.
  mkdir "$work/tgz" && tar xzf "$tgz" -C "$work/tgz"
  top=$(ls "$work/tgz")
  [ "$(wc -w <<<"$top")" = 1 ] || fail "the .tar.gz unpacks to more than one folder: $top"
  for d in bin lib share include; do
    [ -d "$work/tgz/$top/$d" ] || fail "the .tar.gz holds no $d/"
  done
  [ -e "$work/tgz/$top/usr" ] && fail "the .tar.gz holds an extra usr/"
  prefix=$work/tgz/$top sample=$prefix/share/qvnav/examples/printer
  run_installed "$sample/keywords.script"
  grep -q '^FAILED' "$work/transcript.txt" && { cat "$work/transcript.txt"; fail "keywords.script from the .tar.gz"; }
  ;;
*)
  fail "unknown case $case_name" ;;
esac
echo "$case_name: passed"
