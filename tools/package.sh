#!/usr/bin/env bash
# Builds the Debian packages rimrider and rimrider-leaderboard with CPack (Release, prefix /usr,
# library dependencies from dpkg-shlibdeps) into build-package/debs/, then checks them:
#  - each package's file list and size, printed;
#  - unpacked into a throwaway root (dpkg -x), every executable finds its shared libraries and
#    every dependency of the package is a Debian package installed here at a version that
#    satisfies it (dpkg-shlibdeps derived them; apt install ./rimrider_*.deb fetches them on a
#    fresh machine);
#  - the desktop entry and the AppStream metainfo validate; the service's unit file passes
#    systemd-analyze verify;
#  - lintian's report, printed (warnings do not fail the build; errors are listed as well).
# The last lines on stdout are the paths of the two packages. JOBS sets the build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --packaging

dir=build-package
out=$dir/debs
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DRIMRIDER_BENCHMARKS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >&2
# Only what the packages hold (the tests are built and run by tools/test.sh).
cmake --build "$dir" -j "$jobs" --target rimrider rimrider-leaderboard rimrider_icons rimrider_manual >&2
rm -rf "$out"
(cd "$dir" && cpack -G DEB -B "$PWD/debs" >&2)
rm -rf "$out/_CPack_Packages"
game=$(ls "$out"/rimrider_*.deb)
server=$(ls "$out"/rimrider-leaderboard_*.deb)

fail() { echo "package: $*" >&2; exit 1; }

# True when the installed version of package $1 satisfies the relation "$2 $3" (or any version).
satisfied() {
  local have
  have=$(dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null | sed -n 's/^install ok installed //p')
  [ -n "$have" ] || return 1
  [ -z "${2:-}" ] || dpkg --compare-versions "$have" "$2" "$3"
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for deb in "$game" "$server"; do
  echo "== $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB" >&2
  dpkg-deb -c "$deb" | awk '{print "   " $3 "  " $6}' >&2
  echo "   Depends: $(dpkg-deb -f "$deb" Depends)" >&2
  dpkg -x "$deb" "$root"
  # Every dependency, each alternative "a (>= 1) | b", must be met on this Debian system.
  IFS=',' read -ra deps <<<"$(dpkg-deb -f "$deb" Depends)"
  for dep in "${deps[@]}"; do
    met=no
    IFS='|' read -ra alternatives <<<"$dep"
    for alt in "${alternatives[@]}"; do
      read -r name op version <<<"$(echo "$alt" | sed -E 's/[()]/ /g')"
      case "$op" in '>=') op=ge ;; '<=') op=le ;; '=') op=eq ;; '>>') op=gt ;; '<<') op=lt ;; esac
      if satisfied "$name" "${version:+$op}" "$version"; then met=yes; break; fi
    done
    [ $met = yes ] || fail "$(basename "$deb"): dependency '$dep' is not met by an installed Debian package"
  done
done

for exe in "$root/usr/bin/rimrider" "$root/usr/bin/rimrider-leaderboard"; do
  [ -x "$exe" ] || fail "$exe is missing from the packages"
  if ldd "$exe" | grep -q "not found"; then ldd "$exe" >&2; fail "$exe: shared libraries not found"; fi
done
test -d "$root/usr/share/rimrider/levels" || fail "the assets are not in /usr/share/rimrider"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >&2 ||
  fail "the AppStream metainfo does not validate"
# The unit names /usr/bin/rimrider-leaderboard: verify a copy that names the unpacked one.
unit="$root/usr/lib/systemd/system/rimrider-leaderboard.service"
[ -f "$unit" ] || unit="$root/lib/systemd/system/rimrider-leaderboard.service"
[ -f "$unit" ] || fail "the leaderboard package has no systemd unit"
check="$root/check/rimrider-leaderboard.service"
mkdir -p "$(dirname "$check")"
sed "s|ExecStart=/usr/bin/|ExecStart=$root/usr/bin/|" "$unit" >"$check"
systemd-analyze verify "$check" || fail "systemd-analyze verify: the unit file has faults"

echo "== lintian" >&2
lintian --info "$game" "$server" >&2 || echo "package: lintian reported errors (above)" >&2
echo "$game"
echo "$server"
