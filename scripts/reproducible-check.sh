#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release's files that this system makes (cmake/release.cmake) twice with Debian's
# reprotest, from a copy of this checkout (its committed and uncommitted files; or of an
# unpacked source tarball), and fails unless they are the same bytes. The second build runs
# at another path, with the clock months ahead, in another time zone and locale, under
# another umask and as another user; where a file differs, diffoscope's report of it is in
# the output. Both are dated by HEAD's commit, as the release is. As root, or through sudo:
#
#   bash scripts/reproducible-check.sh
#
# It installs what reprotest needs, makes the user the second build runs as, and builds or
# finds the static Qts and the portable build root first, outside the variations.
#
# Settings, optional:
#   EUCLID_REPRO_DIR     where the copy and both builds go (default: a new folder under
#                        /var/tmp), removed at the end unless the check fails
#   EUCLID_REPRO_REPORT  the most bytes of diffoscope's report shown (default 200000)
#   EUCLID_WINDOWS=0     leaves the Windows files out
#   EUCLID_PORTABLE=0    leaves the portable tarball out
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/setup.sh"

# Root makes the other user and builds as the release does, against root's static Qts.
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "$0 needs root or sudo: it makes a user to build as" >&2; exit 1; }
  exec sudo --preserve-env=EUCLID_REPRO_DIR,EUCLID_REPRO_REPORT,EUCLID_WINDOWS,EUCLID_PORTABLE \
    bash "$0" "$@"
fi
# Both builds are root's and the other user's alone: a script inside that acts for the
# user who ran sudo (portable.sh builds the guide as SUDO_UID) would otherwise write as
# that user into the folders root's build made.
unset SUDO_UID SUDO_GID SUDO_USER SUDO_COMMAND

parts=deb
why=$(euclid_not_release_system)
if [ -n "$why" ]; then
  echo "The Windows files and the portable tarball are left out: $why"
else
  for part in windows portable; do
    setting=EUCLID_${part^^}
    if [ "${!setting:-1}" = 0 ]; then
      echo "Left out: the $part files ($setting=0)"
    else
      parts+=";$part"
    fi
  done
fi

# diffoscope with the tools it reads packages, zips and executables with; faketime, sudo
# and the Russian locale for the variations.
euclid_install reprotest diffoscope-minimal binutils unzip xxd faketime sudo locales
locale -a | grep -qix ru_RU.utf8 || localedef -i ru_RU -f UTF-8 ru_RU.UTF-8

# Built or found here, where no variation can decide that they are built anew.
[[ $parts != *windows* ]] || bash "$here/windows.sh" --qt-only
[[ $parts != *portable* ]] || bash "$here/portable.sh" --qt-only
# The second build's user finds the Qt at root's path, which the exe carries as built.
export EUCLID_WINDOWS_CACHE=${EUCLID_WINDOWS_CACHE:-/var/cache/euclid-windows}

# The second build's user: no password and no shell, so only root becomes it. portable.sh
# runs itself again as root through sudo when another user starts it (debootstrap, chroot);
# while the check runs that user may, and the variations go along: the umask, the time zone,
# the locale and the faked clock, whose library the C library drops on the way through a
# setuid program unless sudo sets it again.
# useradd and visudo are root's commands, in the sbin folders that a caller's PATH (an
# empty environment's /usr/bin:/bin, say) may not name.
export PATH=$PATH:/usr/sbin:/sbin
user=euclid-reprotest
id -u "$user" >/dev/null 2>&1 ||
  useradd --system --user-group --create-home --home-dir "/var/lib/$user" \
    --shell /usr/sbin/nologin "$user"
rule=/etc/sudoers.d/euclid-reprotest
env_file=/etc/euclid-reprotest.env
trap 'rm -f "$rule" "$env_file"' EXIT
preload=$(faketime +0days printenv LD_PRELOAD)
echo "LD_PRELOAD=$preload" >"$env_file"
printf '%s\n' "Defaults:$user umask=0777, env_file=$env_file" \
  "Defaults:$user env_keep += \"FAKETIME FAKETIME_SHARED FAKETIME_SKIP_CMDS NO_FAKE_STAT TZ LANG LANGUAGE LC_ALL\"" \
  "$user ALL=(root) NOPASSWD:SETENV: /usr/bin/bash, /bin/bash" >"$rule.new"
chmod 0440 "$rule.new"
visudo -cqf "$rule.new"
mv "$rule.new" "$rule"

work=${EUCLID_REPRO_DIR:-$(mktemp -d /var/tmp/euclid-repro.XXXXXX)}
rm -rf "$work/source" "$work/builds" "$work/tmp"
mkdir -p "$work/source" "$work/tmp"
# The other user reaches its build through these.
chmod 755 "$work" "$work/tmp"
if git -C "$EUCLID_ROOT" rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git -C "$EUCLID_ROOT" log -1 --format=%ct)
  (cd "$EUCLID_ROOT" && git ls-files -z --cached --others --exclude-standard |
     tar --null -T - -cf -) | tar -C "$work/source" -xf -
else
  # An unpacked source tarball has no history; its changelog keeps the commit's time.
  SOURCE_DATE_EPOCH=$(stat -c %Y "$EUCLID_ROOT/CHANGELOG.md")
  (cd "$EUCLID_ROOT" && tar --exclude='./build*' --exclude=./dist -cf - .) |
    tar -C "$work/source" -xf -
fi
export SOURCE_DATE_EPOCH

# Each user compiles through a ccache of their own (reprotest sets HOME to the tree), and
# the builds' output goes to a log in the tree, shown when a build fails.
build="export CCACHE_DIR=\"\$(getent passwd \"\$(id -u)\" | cut -d: -f6)/.cache/ccache\"
  cmake -DPARTS='$parts' -DOUTPUT=release-files -P cmake/release.cmake >release.log 2>&1 ||
    { tail -n 40 release.log; exit 1; }"
# ccache keeps the real clock: months ahead it finds missing the cache files it has just
# written and compiles without itself, whose objects name their sources otherwise than
# the cached ones do.
export FAKETIME_SKIP_CMDS=ccache TMPDIR=$work/tmp
echo "== reprotest: $parts, the second build as $user"
# In a host name space named localhost: reprotest runs sudo -h localhost, which Debian 12's
# sudo refuses on a machine of another name.
unshare --uts sh -ec 'hostname localhost && exec "$@"' - \
  reprotest --verbosity=1 --min-cpus=99999 --store-dir="$work/builds" \
  --variations=-all,build_path,time,timezone,locales,umask,user_group \
  --vary="locales.locale=ru_RU.UTF-8,user_group.available+=$user:$user" \
  --diffoscope-arg="--max-text-report-size=${EUCLID_REPRO_REPORT:-200000}" \
  --diffoscope-arg=--timeout=300 \
  -s "$work/source" "$build" 'release-files/*' ||
  { echo "reproducible-check: FAILED; what both builds made is kept in $work/builds" >&2; exit 1; }
[ -n "${EUCLID_REPRO_DIR:-}" ] || rm -rf "$work"
echo "reproducible-check: every file is the same bytes in both builds"
