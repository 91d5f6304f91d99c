#!/usr/bin/env bash
# Makes the Debian package and the .tar.gz from a Release build (the package preset, in
# build/package): build/package/qvnav_VERSION_amd64.deb and qvnav-VERSION-x86_64.tar.gz.
# CPack strips the programs and libraries; dpkg-shlibdeps gives the package's Depends.
# With lintian installed (apt-get install lintian) it then checks the package, and fails on
# any error or warning lintian reports.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset package >/dev/null
cmake --build --preset package -j "$(bash scripts/jobs.sh)"
(cd build/package && cpack)
deb=$(ls build/package/qvnav_*_amd64.deb)
echo "made $deb and $(ls build/package/qvnav-*.tar.gz)"
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning "$deb"
  echo "lintian: no errors, no warnings"
else
  echo "lintian is not installed: the package is not checked (apt-get install lintian)"
fi
