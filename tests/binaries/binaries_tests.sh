#!/usr/bin/env bash
# binaries_tests.sh CASE BIN_DIR PLANTED_LIBRARY FORTIFIED: one case of the built programs and
# libraries as files (see CMakeLists.txt). FORTIFIED is 1 when the build has _FORTIFY_SOURCE.
set -euo pipefail
case_name=$1 bin=$2 planted=$3 fortified=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# The ELF files of the build's folder (programs and libraries; the links to them left out).
binaries() {
  find "$bin" -maxdepth 1 -type f | sort | while read -r f; do
    [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = "177ELF" ] && echo "$f"
  done
}

# The libraries a file names (DT_NEEDED), and those of the libraries it takes from bin/.
needed() {
  readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

case $case_name in
APlantedLibraryInTheCurrentFolderIsNotLoaded)
  # Every library any of the build's binaries needs, planted in the folder a program runs in,
  # as someone may have left them in a project folder they sent.
  folder=$work/received
  mkdir -p "$folder"
  binaries | while read -r f; do needed "$f"; done | sort -u | while read -r name; do
    cp "$planted" "$folder/$name"
  done
  [ -e "$folder/libffi.so.8" ] || [ -n "$(ls "$folder"/libffi.so.* 2>/dev/null)" ] || fail "libffi is not among the planted libraries"
  mkdir -p "$work/windows"
  run() { # WHAT COMMAND...
    local what=$1
    shift
    ( cd "$folder" && QV_WINDOWS_DIR="$work/windows" "$@" ) >"$work/out.txt" 2>&1 \
      || { cat "$work/out.txt"; fail "$what failed inside the folder with the planted libraries"; }
    [ ! -e "$folder/PLANTED-LIBRARY-RAN" ] || fail "$what loaded a library planted in the current folder"
  }
  for program in qvview qvindex qvrc qvcheck qvfind; do
    [ -x "$bin/$program" ] || fail "$program is not built"
  done
  for program in qvview qvindex qvrc qvcheck; do
    run "$program --version" "$bin/$program" --version
  done
  run "qvfind" "$bin/qvfind" "$bin/examples/printer/PRINTER.xqv" paper
  run "qvcheck on the sample" "$bin/qvcheck" "$bin/examples/printer/PRINTER.HPJ"
  # The viewer loads qvnav and qvmedia with LoadLibrary; their own libraries are looked for
  # by their RUNPATH.
  printf 'show active\n' >"$work/show.script"
  run "qvview on the sample" "$bin/qvview" --no-window --script "$work/show.script" \
    "$bin/examples/printer/PRINTER.HLP"
  ;;
EveryBinaryIsHardened)
  count=0 system=0 chk=0
  while read -r f; do
    name=$(basename "$f")
    dynamic=$(readelf -d "$f")
    runpath=$(sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p' <<<"$dynamic")
    if [ -n "$runpath" ]; then
      IFS=: read -r -a entries <<<"$runpath:"
      # A trailing ":" leaves an empty last entry that read drops; count the separators.
      [ "$(tr -cd ':' <<<"$runpath" | wc -c)" -eq $((${#entries[@]} - 1)) ] || fail "$name: RUNPATH '$runpath' has an empty entry"
      for entry in "${entries[@]}"; do
        case $entry in
          '') fail "$name: RUNPATH '$runpath' has an empty entry (the current folder)" ;;
          /* | '$ORIGIN' | '$ORIGIN'/*) ;;
          *) fail "$name: RUNPATH '$runpath' has the relative entry '$entry'" ;;
        esac
      done
    fi
    grep -Eq '\(BIND_NOW\)|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" || fail "$name is not linked with -z now"
    segments=$(readelf -lW "$f")
    grep -q GNU_RELRO <<<"$segments" || fail "$name has no RELRO segment"
    symbols=$(readelf --dyn-syms -W "$f")
    # The system's programs and libraries; a test's small library may have no function with
    # a buffer of its own, which is all the protector guards.
    case $name in
      qv* | libwin16.so* | libqvnav.so* | libqvmedia.so*)
        grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
        system=$((system + 1)) ;;
    esac
    grep -v __stack_chk_fail <<<"$symbols" | grep -Eq '__[a-z_]+_chk@' && chk=$((chk + 1))
    count=$((count + 1))
  done < <(binaries)
  [ "$system" -ge 8 ] || fail "only $system of the system's programs and libraries found in $bin"
  if [ "$fortified" = 1 ]; then
    [ "$chk" -gt 0 ] || fail "the build is fortified, but no binary calls a checked (_chk) function"
  fi
  echo "$count binaries hardened; $chk call checked functions"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
