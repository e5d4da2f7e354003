#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Wine prefix that the cross-built QtTest tests of one CTest run share: made new at
# the start of the run (a prefix left by an aborted run is removed first), stopped and
# removed at its end.
#
#   wine_prefix.sh create DIR
#   wine_prefix.sh remove DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"

action=$1
export WINEPREFIX=$2
case $action in
  create)
    euclid_wine_end
    euclid_wine_prefix_new "$2"
    echo "ok: new Wine prefix $2"
    ;;
  remove)
    euclid_wine_end
    echo "ok: Wine server stopped, $2 removed"
    ;;
  *)
    echo "usage: $0 create|remove DIR" >&2
    exit 2
    ;;
esac
