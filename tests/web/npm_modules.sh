#!/bin/sh
# A set-up step of the browser tests: puppeteer-core, selenium-webdriver and axe-core, exactly as
# the lock file pins them, into DIR/node_modules (never a browser: the tests drive Debian's
# browsers). Kept while the lock file is unchanged.
#   npm_modules.sh WEB_SOURCE_DIR DIR
set -eu
source_dir="$1"
dir="$2"
mkdir -p "$dir"
if [ -d "$dir/node_modules/puppeteer-core" ] && cmp -s "$source_dir/package-lock.json" "$dir/package-lock.json"; then
    exit 0
fi
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$dir/"
cd "$dir"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
