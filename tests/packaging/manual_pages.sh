#!/bin/sh
# The manual pages format without a warning, as the package's lintian check reads them: a line
# that cannot be adjusted or broken fails here before it fails the package.
set -eu
dir=$1
status=0
for page in "$dir"/*.6; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
    if [ -n "$warnings" ]; then
        echo "$page:"
        echo "$warnings"
        status=1
    fi
done
exit $status
