# shellcheck shell=bash
# Where this machine's Wine is, for the scripts that run it (sourced, not run): wine_loader is
# wine64 from PATH, else Debian's loader, which its wine64 package keeps out of PATH;
# wine_server is the wineserver of the same installation.
#   . scripts/wine-tools.sh
wine_loader=$(command -v wine64 || true)
if [[ -n $wine_loader ]]; then
  wine_server=$(dirname "$(readlink -f "$wine_loader")")/wineserver
  [[ -x $wine_server ]] || wine_server=$(command -v wineserver || echo wineserver)
else
  wine_loader=/usr/lib/wine/wine64
  wine_server=/usr/lib/wine/wineserver
fi
